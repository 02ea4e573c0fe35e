#include "platform/share_sheet/desktop_share_sheet.h"

#include "platform/folder_choice/folder_choice.h"
#include "platform/folder_choice/folder_save.h"

#include <QDebug>
#include <QPointer>

namespace {

QCoro::Task<> save_and_answer(QPointer<DesktopShareSheet> sheet, QString path) {
    const folder_save::Saved saved = co_await folder_save::save_to_chosen_folder(FolderChoice::inst(), path);
    if (!sheet) co_return;
    switch (saved.result) {
    case folder_save::Result::SAVED:
        emit sheet->share_done();
        break;
    case folder_save::Result::CANCELLED:
        emit sheet->share_cancel();
        break;
    case folder_save::Result::NO_SOURCE:
    case folder_save::Result::FAILED:
        emit sheet->share_failed(path);
        break;
    }
}

} // namespace

void DesktopShareSheet::_save(const QString& path) {
    save_and_answer(QPointer<DesktopShareSheet>(this), path);
}

void DesktopShareSheet::share_file(const QString& path, const QString& subject) {
    Q_UNUSED(subject)
    _save(path);
}

void DesktopShareSheet::share_usd_file(const QString& path, const QString& title) {
    Q_UNUSED(title)
    _save(path);
}

void DesktopShareSheet::openFileLocation(const QString& path) { _save(path); }

void DesktopShareSheet::shareFile(const QString& path, const QString& mime_type, const QString& subject) {
    Q_UNUSED(mime_type)
    Q_UNUSED(subject)
    _save(path);
}

void DesktopShareSheet::shareText(const QString& text, const QString& subject) {
    Q_UNUSED(text)
    Q_UNUSED(subject)
    qInfo().noquote() << "share: texts cannot be shared on this platform";
}

void DesktopShareSheet::shareImage(const QString& path, const QString& caption) {
    Q_UNUSED(caption)
    _save(path);
}

void DesktopShareSheet::shareTextAndImage(const QString& text, const QString& path, const QString& subject) {
    Q_UNUSED(text)
    Q_UNUSED(subject)
    _save(path);
}
