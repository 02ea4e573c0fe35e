#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

// Gets a picture from the user's photo library or camera on each platform, validates it and
// hands its bytes to whoever listens; also saves a picture into the photo library. Phones go
// through their plugins (looked up by name when the handler is made), desktops through the
// file chooser and the Pictures folder (app/platform/image_picker). Several widgets share the one
// handler, so a pick is routed: whoever opens it names itself as its requester, and `listen`
// hands a result or an error to the requester of that pick alone (a pick opened without one goes
// to every listener). The handler toasts its own errors; listeners never toast them again.
//
// Validation reads no more than it must: a file's size is tested before its bytes are read, and
// a picture's declared size before it is decoded, so neither a huge file nor a small file that
// declares a huge picture is ever loaded whole.
class ImgPickerHandler : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 SIZE_LIMIT = 20 * 1024 * 1024;
    static constexpr int MAX_WIDTH = 7680;
    static constexpr int MAX_HEIGHT = 4320;
    static constexpr int MIN_SIDE = 32;
    static constexpr double MAX_RATIO = 6.0;
    // The box of the iOS resizer.
    static constexpr int RESIZE_BOX = 2048;

    static inline const QString NO_IMAGE_DATA = QStringLiteral("nont image data");
    static inline const QString TOO_LARGE_FILE =
        QStringLiteral("File too large, please select an image smaller than 20MB");
    static inline const QString UNSUPPORTED =
        QStringLiteral("Unable to load image file, please ensure it's a supported format (JPG/PNG/WebP)");
    static inline const QString TOO_LARGE_DIMENSIONS = QStringLiteral(
        "Image dimensions too large, please select an image with width less than 7680 and height less than 4320");
    static inline const QString TOO_SMALL_DIMENSIONS = QStringLiteral(
        "Image dimensions too small, please select an image with width and height greater than 32 pixels");
    static inline const QString BAD_RATIO =
        QStringLiteral("Image aspect ratio too large, please select an image with aspect ratio less than 6:1");

    static ImgPickerHandler* inst();
    // Frees the handler; the next inst() looks the plugins up again (tests).
    static void reset();

    // Set by every gallery pick: true asks for the picture without the resizer and without the
    // dimension and ratio rules.
    bool is_local_use = false;

    Q_INVOKABLE void on_gallery(bool local_use = false, QObject* requester = nullptr);
    Q_INVOKABLE void on_camera(QObject* requester = nullptr);

    using Result = std::function<void(const QVariantList& imgs)>;
    using Failure = std::function<void(const QString& err_msg)>;
    // Connects `requester`'s handlers (they end with it): each hears only the picks `requester`
    // opened, and those opened without a requester.
    QList<QMetaObject::Connection> listen(QObject* requester, Result on_done, Failure on_fail = {});
    // The requester of the pick whose answer is being delivered (null for an unrouted pick).
    QObject* requester() const { return _delivering; }
    // Whether the pick now open was asked for by `who` (a cancelled or answered pick is closed).
    bool is_open_for(const QObject* who) const { return _routed && who && _requester == who; }
    Q_INVOKABLE void download_img_to_gallery(const QString& file_path);

    // The outcome of validating one picture: its error text, or the extension it decoded as.
    struct Check {
        QString error;
        QString ext;
        bool ok() const { return error.isEmpty(); }
    };
    // The checks in order (empty, size, decoding, dimensions, ratio); `full` false keeps only the
    // first three (local-use picks).
    static Check check_image(const QByteArray& bytes, const QString& ext, bool full = true);

signals:
    // One entry: {"data": the picture's encoded bytes, "ext": the extension it decoded as}.
    void on_complete(const QVariantList& imgs);
    void on_error(const QString& err_msg);
    // A save to the photo library has ended, successfully or not.
    void on_img_loaded();

private:
    ImgPickerHandler();

    void _connect_plugins();
    void _open(bool camera);
    void _open_file_chooser();
    void _failed(const QString& text);
    void _validate(const QByteArray& bytes, const QString& ext, bool full = true);
    // Emits the answer to the pick's requester, then forgets the pick.
    void _deliver(const QVariantList* imgs, const QString* err_msg);
    void _on_apple_result(const QString& path);
    void _on_apple_permission();
    void _on_apple_error(const QString& text);
    void _on_apple_cancel();
    void _on_android_result(const QVariantMap& result);
    void _on_android_permission(const QString& permission);
    void _on_chosen_path(const QString& path);
    void _on_saved(bool success);

    QList<QMetaObject::Connection> _chooser_connections;
    // The pick now open: who asked for it (routed), and whether one was named at all.
    QPointer<QObject> _requester;
    bool _routed = false;
    QObject* _delivering = nullptr;
    bool _delivering_routed = false;
};
