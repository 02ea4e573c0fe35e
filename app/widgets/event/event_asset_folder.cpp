/*
 * Turns server-supplied ids and URLs into file names under the app's data directory and keeps the
 * fetched files there. fetch returns whatever already exists at a path and goes to the network
 * only when nothing does. load_table builds on it and deletes a file that does not parse, since
 * fetch would otherwise keep returning it.
 */
#include "widgets/event/event_asset_folder.h"

#include "engine/vx_atomic_file.h"
#include "engine/vx_paths.h"
#include "scripts/network/aio_network.h"
#include "scripts/utils/util_str.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

QString EventAssetFolder::safe_name(const QString& text, const QString& fallback) {
    QString out;
    out.reserve(std::min<qsizetype>(text.size(), MAX_NAME));
    for (const QChar c : text) {
        if (out.size() >= MAX_NAME) break;
        const bool keep = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                          (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
                          c == QLatin1Char('_') || c == QLatin1Char('-');
        out += keep ? c : QLatin1Char('_');
    }
    // Separators have become "_" by now, so "a/b" is "a_b"; the names "." and ".." would still
    // point at a directory. The fallback is returned as given, without filtering.
    if (out.isEmpty() || out == QLatin1String(".") || out == QLatin1String("..")) return fallback;
    return out;
}

QString EventAssetFolder::url_hash(const QString& url) {
    return UtilStr::md5_hex(url).left(8);
}

QString EventAssetFolder::file_name_for(const QString& url, const QString& fallback) {
    const QString name = safe_name(UtilStr::last_segment(url), fallback);
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    const QString hash = url_hash(url);
    // A dot at index 0 counts as part of the name, so ".png" gets its hash at the end. The hash
    // adds nine characters, so the result can exceed MAX_NAME.
    if (dot <= 0) return name + QLatin1Char('_') + hash;
    return name.left(dot) + QLatin1Char('_') + hash + name.mid(dot);
}

QString EventAssetFolder::relative(const QString& event_id) {
    return QStringLiteral("activity/") + safe_name(event_id, UNKNOWN_EVENT);
}

QString EventAssetFolder::prepare(const QString& event_id) {
    const QString folder = vx::data_dir() + QLatin1Char('/') + relative(event_id);
    QDir().mkpath(folder + QStringLiteral("/i18n"));
    return folder;
}

QCoro::Task<QString> EventAssetFolder::fetch(QString url, QString path) {
    // Checked before the URL, so a stored file is found even with an empty one.
    if (QFileInfo::exists(path)) co_return path;
    if (url.isEmpty()) co_return QString();
    const VxResponse r = co_await AioNetwork::cdn_get_request(url);
    const QByteArray bytes = r.success ? r.decoded_data() : QByteArray();
    if (bytes.isEmpty()) co_return QString();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!vx::write_file_atomic(path, bytes, vx::Durability::Replaceable)) co_return QString();
    co_return path;
}

namespace {

bool read_table(const QString& path, QVariantMap* out) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    if (!doc.isObject()) return false;
    *out = doc.object().toVariantMap();
    return true;
}

} // namespace

QCoro::Task<QVariantMap> EventAssetFolder::load_table(QString url, QString path) {
    if (url.isEmpty()) co_return QVariantMap();
    // Must be read before fetch, after which the file exists in both cases; it decides whether a
    // second fetch is worthwhile.
    const bool stored = QFileInfo::exists(path);
    QVariantMap table;
    const QString got = co_await fetch(url, path);
    if (got.isEmpty()) co_return QVariantMap();
    if (read_table(path, &table)) co_return table;
    QFile::remove(path);
    if (!stored) co_return QVariantMap();
    // A stored table that does not parse: one more fetch.
    const QString again = co_await fetch(url, path);
    if (again.isEmpty()) co_return QVariantMap();
    if (read_table(path, &table)) co_return table;
    QFile::remove(path);
    co_return QVariantMap();
}
