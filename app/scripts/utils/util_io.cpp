/*
 * Reads and replaces whole files, tests downloads by their size and sorts out picture sources.
 * app_file() accepts resources and files below vx::data_dir(), while is_web_url() recognises http
 * and https addresses. is_corrupted() builds on get_size(), whose 0 for a file that cannot be
 * opened makes such a file count as corrupted.
 */
#include "scripts/utils/util_io.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include "engine/vx_paths.h"

QString UtilIO::read_content(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QByteArray UtilIO::get_file_data(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        qWarning().noquote() << "File does not exist: " + path;
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Failed to open file";
        return {};
    }
    return file.readAll();
}

bool UtilIO::write_content(const QString& path, const QString& text) {
    // QSaveFile writes to a temporary file, and the target is replaced only at commit(). A short
    // write is cancelled so that a truncated text never takes the target's place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

qint64 UtilIO::get_size(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    return file.size();
}

bool UtilIO::is_corrupted(const QString& path) {
    const qint64 size = get_size(path);
    if (size >= 1000) return false;
    qDebug().noquote() << QString::asprintf("%s is corrupted with file size %lld", qPrintable(path),
                                            static_cast<long long>(size));
    return true;
}

QString UtilIO::app_file(const QString& source) {
    if (source.isEmpty()) return {};
    if (source.startsWith(QLatin1String("qrc:/"))) {
        // Drops "qrc", since Qt's file classes know resources as ":/...": "qrc:/a/b.png" becomes
        // ":/a/b.png".
        const QString file = source.mid(3);
        return QFileInfo(file).isFile() ? file : QString();
    }
    if (source.startsWith(QLatin1String(":/"))) return QFileInfo(source).isFile() ? source : QString();
    const QFileInfo info(source);
    // A relative path would depend on the working directory, so it is refused.
    if (!info.isAbsolute() || !info.isFile()) return {};
    const QString root = QFileInfo(vx::data_dir()).canonicalFilePath();
    const QString real = info.canonicalFilePath();
    // Both paths are canonical, so ".." and links are resolved before the prefix is compared. The
    // added slash keeps "/data2/x" from passing as a file under "/data".
    if (root.isEmpty() || real.isEmpty() || !real.startsWith(root + QLatin1Char('/'))) return {};
    return real;
}

bool UtilIO::is_web_url(const QString& source) {
    const QUrl url(source);
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

QStringList UtilIO::load_all_background_images_thumbnail_path(const QString& folder) {
    static const QString packaged = QStringLiteral(":/assets/imgs/background");
    const QString dir_path = folder.isEmpty() ? packaged : folder;
    const QDir dir(dir_path);
    if (!dir.exists()) return {};
    static const QStringList extensions{"jpg", "jpeg", "png", "webp"};
    const QString shown = folder.isEmpty() ? QStringLiteral("qrc:/assets/imgs/background") : dir_path;
    QStringList out;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& e : entries) {
        QString name = e.fileName();
        // A packaging descriptor beside a picture names it with ".import" appended.
        if (name.endsWith(QLatin1String(".import"))) name.chop(7);
        if (e.isDir()) continue;
        if (!name.startsWith(QLatin1String("thumbnail"))) continue;
        if (!extensions.contains(QFileInfo(name).suffix().toLower())) continue;
        const QString path = shown + QLatin1Char('/') + name;
        // A picture and its descriptor give the same path: "thumbnail_1.png" and
        // "thumbnail_1.png.import" are listed once. A descriptor alone is enough to list its
        // picture.
        if (!out.contains(path)) out.append(path);
    }
    return out;
}
