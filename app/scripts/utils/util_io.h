#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class QQuickItem;
struct DialogInfo;

// File access and the corruption test of downloaded files.
class UtilIO {
public:
    UtilIO() = delete;

    // The whole file as text; empty when it cannot be read.
    static QString read_content(const QString& path);

    // The whole file as bytes; empty (with a console line) when it is missing or cannot be opened.
    static QByteArray get_file_data(const QString& path);

    // Replaces the file with the text, atomically: a failed or interrupted write leaves the
    // previous file. False when the file cannot be written.
    static bool write_content(const QString& path, const QString& text);

    // The file's length in bytes; 0 when it cannot be opened.
    static qint64 get_size(const QString& path);

    // True when the file is shorter than 1000 bytes (a missing file counts as 0 bytes).
    static bool is_corrupted(const QString& path);

    // The built-in background thumbnails: the pictures of the packaged folder
    // "assets/imgs/background" whose names begin with "thumbnail" and end in jpg, jpeg, png or
    // webp (in any case), in listing order, as "qrc:/assets/imgs/background/<name>". A missing
    // folder gives none. `folder` is for tests.
    static QStringList load_all_background_images_thumbnail_path(const QString& folder = QString());

    // --- dialogs over the modal layer (util_io_dialogs.cpp) ---
    // The modal layer: the node "VxModalLayer" directly under a window's scene root; nullptr
    // when absent.
    static QQuickItem* get_global_model();
    // Shows a dialog node through the layer under the name. Without the layer nothing happens:
    // the node is neither shown nor freed.
    static void show_dialog(QQuickItem* dialog, const QString& name = QString());
    // Closes the layer's dialog of that name (empty: its top dialog); nothing without the layer.
    static void close_dialog(const QString& name = QString());
    // Build the stock dialog from its layout, give it the info and show it under the name. They
    // return the dialog shown, nullptr when the layer or the layout is missing (nothing built).
    static QQuickItem* show_center_dialog(const std::shared_ptr<DialogInfo>& info, const QString& name = QString());
    static QQuickItem* show_bottom_dialog(const std::shared_ptr<DialogInfo>& info, const QString& name = QString());
    // `orientation` is VxMenuDialog::ORIENTATION; `offset` the gap to the anchor in pixels.
    static QQuickItem* show_menu_dialog(const std::shared_ptr<DialogInfo>& info, QQuickItem* thumb_btn,
                                        int orientation, qreal offset = 0, const QString& name = QString());
};
