/*
 * Answers a request to show a model by signalling that the view is unavailable, then saving the
 * file to a chosen folder.
 */
#include "platform/ar_viewer/desktop_ar_viewer.h"

#include "platform/folder_choice/folder_choice.h"
#include "platform/folder_choice/folder_save.h"

#include <QPointer>

namespace {

// Both arguments are copies, as the coroutine can outlast its caller; a viewer destroyed meanwhile
// reads as null and nothing is emitted.
QCoro::Task<> keep_file(QPointer<DesktopArViewer> viewer, QString path) {
    const folder_save::Saved saved = co_await folder_save::save_to_chosen_folder(FolderChoice::inst(), path);
    if (viewer && (saved.result == folder_save::Result::FAILED || saved.result == folder_save::Result::NO_SOURCE))
        emit viewer->share_failed(path);
}

} // namespace

void DesktopArViewer::show_ar_view(const QString& path) {
    emit unavailable();
    keep_file(QPointer<DesktopArViewer>(this), path);
}
