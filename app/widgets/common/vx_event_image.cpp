/*
 * Resolves a source string to a local file or a download, decodes it and hands the picture to the
 * VxImage base. A new source raises the token and starts a load, at once inside the tree or
 * through the event loop outside it. The load compares its token with the current one at its start
 * and again after the download, so a superseded load ends without touching the view. Local sources
 * finish without waiting; a remote one suspends in the asset manager.
 */
#include "widgets/common/vx_event_image.h"

#include "engine/vx_paths.h"
#include "scripts/manager/asset_manager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

namespace {

// Dots pass through, so callers must deal with "." and ".." themselves. "my pic(1)" becomes
// "my_pic_1_".
QString safe_part(const QString& part) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    QString out = part;
    out.replace(unsafe, QStringLiteral("_"));
    return out;
}

bool is_remote(const QString& s) {
    return s.startsWith(QLatin1String("http://")) || s.startsWith(QLatin1String("https://"));
}

} // namespace

VxEventImage::VxEventImage(QQuickItem* parent) : VxImage(parent) {}

// A source ending in "/pic.v2.png?x=1" with folder "a b/./c" gives "a_b/c/pic.v2_" plus ten hex
// digits.
QString VxEventImage::asset_id(const QString& src, const QString& cache_dir) {
    QString folder = cache_dir;
    const QString data = vx::data_dir();
    if (!data.isEmpty() && folder.startsWith(data)) folder = folder.mid(data.size());
    folder = folder.trimmed();
    QStringList parts;
    for (const QString& p : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // The empty id makes _load fail before any download starts.
        if (p == QLatin1String("..")) return {};
        if (p == QLatin1String(".")) continue;
        parts << safe_part(p);
    }
    if (parts.isEmpty()) parts << DEFAULT_CACHE_FOLDER;
    QString name = src.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('/'), -1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 is kept, so ".png" doesn't shrink to an empty name.
    if (dot > 0) name = name.left(dot);
    name = safe_part(name);
    // A source ending in "/" has no file name and lands here; the hash still tells such sources
    // apart.
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String(".")) name = QStringLiteral("image");
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(src.toUtf8(), QCryptographicHash::Sha1).toHex().left(10));
    return parts.join(QLatin1Char('/')) + QLatin1Char('/') + name + QLatin1Char('_') + hash;
}

QImage VxEventImage::decode_file(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    return reader.read();
}

// There is no check for an unchanged source, so setting the same one again reloads it. For a local
// file inside the tree, load_finished is emitted before this returns.
void VxEventImage::set_event_src(const QString& src, const QString& cache_dir) {
    _src = src.trimmed();
    _cache_dir = cache_dir.trimmed();
    const int token = ++_token;
    emit source_changed();
    if (is_inside_tree()) {
        _load(token);
        return;
    }
    // Deferring lets the owner put the item into the tree first, as _load reads and downloads
    // nothing outside it. The QPointer covers an item deleted before the call runs.
    QPointer<VxEventImage> self(this);
    QMetaObject::invokeMethod(
        this, [self, token] {
            if (self) self->_load(token);
        },
        Qt::QueuedConnection);
}

void VxEventImage::_show_file(const QString& path) {
    const QImage image = decode_file(path);
    if (image.isNull()) change_status(FAILED, true);
    else change_img(image);
    emit load_finished();
}

QCoro::Task<> VxEventImage::_load(int token) {
    // Of several calls queued before the event loop runs, only the last still holds the current
    // token.
    if (token != _token) co_return;
    if (_src.isEmpty()) {
        change_img(QImage());
        change_status(DEFAULT, true);
        emit load_finished();
        co_return;
    }
    change_status(LOADING, true);
    if (!is_inside_tree()) co_return;

    const QString data = vx::data_dir();
    const QString src = _src;
    // A packaged resource never goes to the network.
    if (src.startsWith(QLatin1String("qrc:/")) || src.startsWith(QLatin1String(":/"))) {
        // Dropping three characters keeps the colon: "qrc:/img/a.png" becomes ":/img/a.png", the
        // form QFileInfo and QImageReader open.
        const QString file = src.startsWith(QLatin1String("qrc:")) ? src.mid(3) : src;
        if (QFileInfo(file).isFile()) _show_file(file);
        else {
            change_status(FAILED, true);
            emit load_finished();
        }
        co_return;
    }
    if (!data.isEmpty() && src.startsWith(data)) {
        const QString file = QFileInfo(src).absoluteFilePath();
        if (QFileInfo(file).isFile()) _show_file(file);
        else {
            change_status(FAILED, true);
            emit load_finished();
        }
        co_return;
    }
    if (src.startsWith(QLatin1String("file://"))) {
        const QString file = src.mid(7);
        if (QFileInfo(file).isFile()) _show_file(file);
        else {
            change_status(FAILED, true);
            emit load_finished();
        }
        co_return;
    }
    // Unlike the branches above, a miss here doesn't fail the load: the source goes on to the
    // download call.
    if (!is_remote(src)) {
        if (QFileInfo(src).isFile()) {
            _show_file(src);
            co_return;
        }
        if (QFileInfo(QFileInfo(src).absoluteFilePath()).isFile()) {
            _show_file(QFileInfo(src).absoluteFilePath());
            co_return;
        }
    }
    const QString id = asset_id(src, _cache_dir);
    if (id.isEmpty()) {
        change_status(FAILED, true);
        emit load_finished();
        co_return;
    }
    QPointer<VxEventImage> self(this);
    const QString path = co_await AssetManager::inst()->aio_download(src, id, AssetManager::EVENT_IMAGE);
    // The item may have been deleted, given another source or taken out of the tree during the
    // wait. self must be tested first, since the other checks read through it.
    if (!self || token != self->_token || !self->is_inside_tree()) co_return;
    if (path.isEmpty()) {
        self->change_status(FAILED, true);
        emit self->load_finished();
        co_return;
    }
    self->_show_file(path);
}
