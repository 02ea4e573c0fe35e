#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

class QImage;
class QObject;
class QQmlEngine;
class QQuickItem;
struct DialogInfo;
struct VxMeshData;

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
    // The file a picture source names, when the app may read it: an existing file inside the
    // app's data directory (symbolic links resolved) or among its resources (":/..." or
    // "qrc:/..."); empty for anything else, which callers treat as a URL.
    static QString app_file(const QString& source);
    // Whether a source is a URL the app downloads: http or https with a host.
    static bool is_web_url(const QString& source);

    // --- models and pictures (util_io_models.cpp) ---
    enum GlbError { GLB_OK = 0, GLB_FAILED = 1 };
    // The scene root (owned by the callback, nullptr on failure), the error code and, on
    // failure, what went wrong.
    using GlbCallback = std::function<void(QObject* scene, int error, const QString& message)>;

    // The glTF file read and built on the calling thread: its root named "GLTF" (owned by the
    // caller), or nullptr.
    static QObject* load_glb(const QString& path, QQmlEngine* engine = nullptr);
    // Reads the file on the glTF worker and builds its nodes on the GUI thread once it is read.
    // Only paths ending in "glb" or "gltf" (exactly, lower case) are read. The callback always
    // runs later as a queued call, in the order of the calls, and not at all once `context` is
    // gone; nothing is built for a caller that has gone.
    static void load_glb_async(const QString& path, QObject* context, GlbCallback callback);

    // A line mesh of every triangle edge of the mesh (a-b, b-c, c-a for each triangle, shared
    // edges twice), as line indices over the mesh's own vertices: one line surface per surface
    // that yields a segment. nullptr for no mesh; a mesh without surfaces when none yields one.
    static std::shared_ptr<const VxMeshData> create_wireframe_mesh(const std::shared_ptr<const VxMeshData>& mesh);
    // The one material of a call's line surfaces: unshaded "#FF8F1E", no face culling.
    static QObject* create_wireframe_material(QQmlEngine* engine);

    // The smallest rectangle holding every pixel whose alpha is above 0.1; empty when none.
    static QRect get_content_bounds(const QImage& image);
    // face count x 60 plus texture size squared x 4 bytes; negatives count as 0.
    static qint64 estimate_memory_usage_bytes(qint64 face_count, qint64 texture_size);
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
