#pragma once

#include <QObject>
#include <QString>
#include <memory>

// Where pictures the user keeps are saved: the photo library of a phone, the Pictures folder of
// a desktop. `save_image` copies a picture file there; the answer comes later, once, through
// `image_saved`.
class PhotoLibrary : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void save_image(const QString& path) = 0;

    // The installed library (the desktop one until something else is installed).
    static PhotoLibrary* inst();
    // Replaces the installed library (the previous one is destroyed).
    static void install(std::unique_ptr<PhotoLibrary> library);

signals:
    void image_saved(bool success, const QString& message);
};

// The desktop's: a copy in the user's Pictures folder under a new name, never over a file there.
class DesktopPhotoLibrary : public PhotoLibrary {
    Q_OBJECT
public:
    // `folder` empty: the Pictures folder of QStandardPaths.
    explicit DesktopPhotoLibrary(const QString& folder = QString());

    void save_image(const QString& path) override;

    // The name a copy of `path` gets in `folder`: the file's own name, or "<stem> (2).<ext>",
    // "<stem> (3).<ext>", ... when a file of that name is there already.
    static QString free_name(const QString& folder, const QString& path);

private:
    QString _folder;
};
