/*
 * Sends each request one of two ways: to the share sheet or AR plugin, when _connect_plugins found
 * it present, or on desktops into save_flow, which saves the file to a folder the user picks.
 * _share and _ar stay null for an absent plugin, and calls that need one then end without a
 * signal. Plugin signals and the results of save_flow become on_success, on_cancel or saved, or a
 * toast. The one handler is made by the first inst(); reset() keeps it and only renews its plugin
 * links.
 */
#include "prefab/share_handler.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_paths.h"
#include "platform/ar_viewer/ar_viewer.h"
#include "platform/folder_choice/folder_choice.h"
#include "platform/folder_choice/folder_save.h"
#include "platform/share_sheet/share_sheet.h"
#include "prefab/report_handler.h"
#include "scripts/env.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

const QString SHARE_SUBJECT = QStringLiteral("subject");
const QString SAVE_FAILED = QStringLiteral("LOC_SAVE_FAILED");
const QString AR_NEEDS_PHONE = QStringLiteral("LOC_AR_NEEDS_PHONE");

ShareHandler*& instance() {
    static ShareHandler* handler = nullptr;
    return handler;
}

bool is_apple(DevicePlatform p) { return p == DevicePlatform::IOS || p == DevicePlatform::MAC; }

// Both arguments are taken by value: the coroutine outlives the call that starts it, and a
// reference to the caller's path could dangle by the time the folder is chosen.
QCoro::Task<> save_flow(QPointer<ShareHandler> handler, QString path) {
    const folder_save::Saved saved = co_await folder_save::save_to_chosen_folder(FolderChoice::inst(), path);
    if (!handler) co_return;
    // A cancelled choice emits on_cancel and no saved(); a missing source emits saved() with an
    // empty text and shows no toast, unlike a failed save.
    switch (saved.result) {
    case folder_save::Result::SAVED:
        emit handler->saved(saved.target);
        emit handler->on_success();
        break;
    case folder_save::Result::CANCELLED:
        emit handler->on_cancel();
        break;
    case folder_save::Result::FAILED:
        VxModal::inst()->show_toast(SAVE_FAILED, VxToast::ERROR);
        emit handler->saved(QString());
        break;
    case folder_save::Result::NO_SOURCE:
        emit handler->saved(QString());
        break;
    }
}

} // namespace

ShareHandler::ShareHandler() { _connect_plugins(); }

ShareHandler* ShareHandler::inst() {
    ShareHandler*& handler = instance();
    if (!handler) handler = new ShareHandler();
    return handler;
}

void ShareHandler::reset() {
    ShareHandler*& handler = instance();
    if (!handler) return;
    // The old links go first; if the lookup finds the same plugin again, its signals would
    // otherwise reach the handler twice.
    if (handler->_share) handler->_share->disconnect(handler);
    if (handler->_ar) handler->_ar->disconnect(handler);
    handler->_connect_plugins();
}

const QStringList& ShareHandler::ar_text_keys() {
    static const QStringList keys{
        QStringLiteral("LOC_ROTATION_ANGLE"), QStringLiteral("LOC_AR_LENGTH"),     QStringLiteral("LOC_AR_WIDTH"),
        QStringLiteral("LOC_AR_HEIGHT"),      QStringLiteral("LOC_AR_PLACE_HINT"), QStringLiteral("LOC_AR_PLACE_ERROR_HINT"),
    };
    return keys;
}

void ShareHandler::_connect_plugins() {
    ShareSheet* share = ShareSheet::inst();
    _share = share && share->is_present() ? share : nullptr;
    ArViewer* ar = ArViewer::inst();
    _ar = ar && ar->is_present() ? ar : nullptr;
    if (!_share) qDebug().noquote() << "share: sharing is not enabled on this platform";
    if (_share) {
        connect(_share, &ShareSheet::share_done, this, &ShareHandler::on_cancel);
        connect(_share, &ShareSheet::share_cancel, this, &ShareHandler::on_cancel);
        connect(_share, &ShareSheet::shareCompleted, this, [this](bool success, const QString&, const QString&) {
            VxModal::inst()->hide_toast();
            if (success)
                emit on_success();
            else
                emit on_cancel();
        });
        connect(_share, &ShareSheet::share_failed, this, &ShareHandler::_on_share_failed);
    }
    if (_ar) {
        connect(_ar, &ArViewer::unavailable, this, [] { VxModal::inst()->show_toast(AR_NEEDS_PHONE); });
        connect(_ar, &ArViewer::share_failed, this, &ShareHandler::_on_share_failed);
    }
}

// Serves the share sheet and the AR view alike. The user is told by the toast, and no signal is
// emitted from here.
void ShareHandler::_on_share_failed() {
    VxModal::inst()->show_toast(SAVE_FAILED, VxToast::ERROR);
}

QString ShareHandler::absolute_path(const QString& path) {
    // An empty path stays empty, so that it does not turn into the data directory itself.
    if (path.isEmpty() || QDir::isAbsolutePath(path)) return path;
    return vx::data_path(path);
}

void ShareHandler::_save_to_chosen_folder(const QString& path) {
    save_flow(QPointer<ShareHandler>(this), path);
}

void ShareHandler::on_download(const QString& path) {
    const QString file = absolute_path(path);
    const DevicePlatform platform = Env::PLATFORM;
    // On Android and Apple systems nothing happens without the share sheet; the folder save does
    // not need it.
    if (platform == DevicePlatform::ANDROID) {
        if (_share) _share->openFileLocation(file);
    } else if (is_apple(platform)) {
        if (_share) _share->share_file(file, SHARE_SUBJECT);
    } else {
        _save_to_chosen_folder(file);
    }
}

void ShareHandler::on_ar(const QString& path, const QString& title) {
    if (_share) _share->share_usd_file(absolute_path(path), title);
}

void ShareHandler::on_measuring(const QString& path) {
    if (!_ar) return;
    QStringList texts;
    // qtTrId returns the key itself when it finds no translation, so the list keeps its length and
    // each label its position.
    for (const QString& key : ar_text_keys()) texts << qtTrId(key.toUtf8().constData());
    _ar->set_ar_texts(texts);
    _ar->show_ar_view(absolute_path(path));
}

void ShareHandler::share_file(const QString& path, const QString& mime_type, const QString& subject) {
    const QString file = absolute_path(path);
    // Reported before the platform is looked at, so the event counts requests, not finished
    // shares. The extension comes from the name alone: chair.glb sends "glb".
    ReportHandler::inst()->event_to_facebook(QStringLiteral("share_model"),
                                             {{QStringLiteral("ext"), QFileInfo(file).suffix()},
                                              {QStringLiteral("mime"), mime_type}});
    const DevicePlatform platform = Env::PLATFORM;
    if (platform == DevicePlatform::ANDROID) {
        if (_share) _share->shareFile(file, mime_type, subject);
    } else if (!is_apple(platform)) {
        _save_to_chosen_folder(file);
    }
}

// This and the two image calls have no folder save to fall back on: without the share sheet they
// do nothing and emit nothing.
void ShareHandler::share_text(const QString& text, const QString& subject) {
    if (_share) _share->shareText(text, subject);
}

void ShareHandler::share_image(const QString& path, const QString& caption) {
    if (_share) _share->shareImage(absolute_path(path), caption);
}

void ShareHandler::share_text_and_image(const QString& text, const QString& path, const QString& subject) {
    if (_share) _share->shareTextAndImage(text, absolute_path(path), subject);
}
