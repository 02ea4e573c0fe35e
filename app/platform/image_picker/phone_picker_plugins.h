#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <memory>

// The phone platforms' picture plugins, each optional and looked up by name. None exists on a
// desktop build; tests register recording doubles (recording_picker_plugins.h).

// iOS and macOS: the photo picker ("PhotoPicker"). Answers with a path to the picture.
class PhotoPickerPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void pick() = 0;
signals:
    void picker_done(const QString& path);
    void picker_error(const QString& text);
    void picker_permission_error(int code);
    void picker_cancel();
};

// iOS and macOS: the camera ("Camera").
class CameraPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void pick() = 0;
signals:
    void camera_done(const QString& path);
    void camera_error(const QString& text);
    void camera_permission_error(int code);
    void camera_cancel();
};

// iOS and macOS: the platform core ("AppleCore"), as far as saving pictures goes.
class AppleCorePlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void save_image_to_photos(const QString& path) = 0;
signals:
    void image_saved_to_photos(bool success, const QString& message);
};

// Android: the image picker plugin ("AndroidImagePicker"). A picked image arrives as a
// dictionary whose values may be byte arrays.
class AndroidImagePickerPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void getGalleryImage() = 0;
    virtual void getCameraImage() = 0;
    virtual void save_image_to_photos(const QString& path) = 0;
signals:
    void image_request_completed(const QVariantMap& result);
    void error(const QString& text);
    void permission_not_granted_by_user(const QString& permission);
    void image_saved_to_photos(bool success, const QString& message);
};

// iOS: the native image resizer ("ImageResizer"): the picture re-encoded as PNG with neither
// side above `box` pixels; empty when it cannot.
class ImageResizerPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QByteArray resize_into_box(const QByteArray& encoded, int box) = 0;
};

// The plugins present, by name.
class PickerPlugins {
public:
    static inline const QString PHOTO_PICKER = QStringLiteral("PhotoPicker");
    static inline const QString CAMERA = QStringLiteral("Camera");
    static inline const QString APPLE_CORE = QStringLiteral("AppleCore");
    static inline const QString ANDROID_IMAGE_PICKER = QStringLiteral("AndroidImagePicker");
    static inline const QString IMAGE_RESIZER = QStringLiteral("ImageResizer");

    // Makes a plugin present under its name (the registry owns it); nullptr removes it.
    static void register_plugin(const QString& name, std::unique_ptr<QObject> plugin);
    // The plugin of that name and type, or nullptr.
    template <class T> static T* find(const QString& name) { return qobject_cast<T*>(_find(name)); }
    // Removes every plugin.
    static void clear();

private:
    static QObject* _find(const QString& name);
};
