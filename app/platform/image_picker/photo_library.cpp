#include "platform/image_picker/photo_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QStandardPaths>

namespace {
std::unique_ptr<PhotoLibrary>& installed() {
    static std::unique_ptr<PhotoLibrary> library;
    return library;
}
} // namespace

PhotoLibrary* PhotoLibrary::inst() {
    auto& library = installed();
    if (!library) library = std::make_unique<DesktopPhotoLibrary>();
    return library.get();
}

void PhotoLibrary::install(std::unique_ptr<PhotoLibrary> library) { installed() = std::move(library); }

DesktopPhotoLibrary::DesktopPhotoLibrary(const QString& folder) : _folder(folder) {}

QString DesktopPhotoLibrary::free_name(const QString& folder, const QString& path) {
    const QFileInfo source(path);
    const QString stem = source.completeBaseName().isEmpty() ? QStringLiteral("image") : source.completeBaseName();
    const QString suffix = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
    const QDir dir(folder);
    QString name = stem + suffix;
    for (int n = 2; dir.exists(name); ++n) name = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
    return dir.filePath(name);
}

void DesktopPhotoLibrary::save_image(const QString& path) {
    QString folder = _folder;
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    bool ok = false;
    QString message;
    if (!QFileInfo(path).isFile()) {
        message = QStringLiteral("no such file");
    } else if (folder.isEmpty() || !QDir().mkpath(folder)) {
        message = QStringLiteral("no pictures folder");
    } else {
        // QFile::copy never replaces an existing file; a name taken between the test and the
        // copy makes it fail instead of overwriting, and the next name is tried.
        for (int attempt = 0; attempt < 5 && !ok; ++attempt) {
            const QString target = free_name(folder, path);
            ok = QFile::copy(path, target);
            if (ok) message = target;
        }
        if (!ok) message = QStringLiteral("the copy failed");
    }
    // Answers come later, as on the phones.
    QMetaObject::invokeMethod(this, [this, ok, message] { emit image_saved(ok, message); }, Qt::QueuedConnection);
}
