#include "scripts/manager/asset_manager.h"

#include "engine/vx_atomic_file.h"
#include "engine/vx_paths.h"
#include "prefab/report_handler.h"
#include "scripts/data/task_info.h"
#include "scripts/network/aio_network.h"
#include "scripts/network/content_decoding.h"
#include "scripts/utils/util_io.h"
#include "scripts/utils/util_str.h"

#include <QDebug>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMetaEnum>
#include <QRegularExpression>

#include <coroutine>
#include <vector>

namespace {

// A body the server compressed despite being asked for identity is decoded before it is written;
// this bounds what a damaged or hostile stream can make us hold in memory.
constexpr qsizetype max_decoded_size = qsizetype(1) << 30;

bool is_converted(AssetManager::AssetType type) {
    return type == AssetManager::INPUT_IMG || type == AssetManager::EVENT_IMAGE
           || type == AssetManager::FEATURED_COVER;
}

QString converted_extension(AssetManager::AssetType type) {
    return type == AssetManager::FEATURED_COVER ? QStringLiteral("jpg") : QStringLiteral("webp");
}

// The converted form of a picture from the object store's image service. The suffix joins an
// existing query with "&": a second "?" would make it part of the last parameter's value.
QString converted_url(const QString& url, const QString& extension) {
    const QChar sep = url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    return url + sep + QStringLiteral("x-oss-process=image/format,") + extension;
}

// The folder of a downloaded file, relative to the data directory.
QString download_folder(AssetManager::AssetType type, const QString& sanitized_id) {
    switch (type) {
    case AssetManager::ANIM_BIPED_VIDEO:
    case AssetManager::ANIM_BIPED_COVER:
        return QStringLiteral("anim/biped");
    case AssetManager::CONVERT_MODEL:
        // Converted files of animated models carry "<task>_<format>_<animations>" ids.
        if (sanitized_id.contains(QLatin1Char('_'))) return QStringLiteral("anim/convert_model");
        break;
    default:
        break;
    }
    return AssetManager::type_folder(type);
}

// `path` (already cleaned) lies strictly inside `folder`.
bool resolves_inside(const QString& folder, const QString& path) {
    const QString root = QDir::cleanPath(folder) + QLatin1Char('/');
    const QString clean = QDir::cleanPath(path);
    return clean.startsWith(root) && clean.size() > root.size();
}

QString encoding_of(const VxResponse& response) {
    return response.header_value(u"content-encoding").trimmed().toLower();
}

} // namespace

// One download under way: the request every caller for the same save path shares, and, once it
// has ended, the path (or empty text) they all receive. Shared by the callers, not owned by the
// manager, so the waiting callers are resumed even when a private manager is freed meanwhile.
struct AssetManager::Flight {
    QString url;
    AioPromisePtr promise;
    bool done = false;
    QString result;
    std::vector<std::coroutine_handle<>> waiters;

    void finish(const QString& path) {
        done = true;
        result = path;
        // Resuming may start new downloads or free things; work on a detached list.
        std::vector<std::coroutine_handle<>> ready;
        ready.swap(waiters);
        for (std::coroutine_handle<> h : ready) h.resume();
    }
};

// Awaits the end of a Flight that another caller leads.
class AssetManager::FlightAwaiter {
public:
    explicit FlightAwaiter(std::shared_ptr<Flight> flight) : _flight(std::move(flight)) {}
    bool await_ready() const noexcept { return _flight->done; }
    void await_suspend(std::coroutine_handle<> h) { _flight->waiters.push_back(h); }
    QString await_resume() const { return _flight->result; }

private:
    std::shared_ptr<Flight> _flight;
};

AssetManager::AssetManager(QObject* parent) : QObject(parent) {}

AssetManager::~AssetManager() = default;

AssetManager* AssetManager::inst() {
    static AssetManager* shared = new AssetManager();
    return shared;
}

QString AssetManager::type_folder(AssetType type) {
    const char* key = QMetaEnum::fromType<AssetType>().valueToKey(type);
    return key ? QString::fromLatin1(key).toLower() : QString();
}

QString AssetManager::sanitize_id(const QString& id) {
    QString out = id;
    out.replace(QLatin1Char('.'), QLatin1Char('_'));
    return out;
}

bool AssetManager::is_safe_id(const QString& sanitized_id) {
    if (sanitized_id.isEmpty()) return false;
    for (const QChar c : sanitized_id) {
        // Backslashes and colons separate paths or name streams and drives on Windows.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('\\')
            || c == QLatin1Char(':'))
            return false;
    }
    // "/" makes sub-folders; every part must be a plain name (this also refuses absolute ids).
    const QStringList parts = sanitized_id.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

bool AssetManager::is_safe_extension(const QString& extension) {
    // Anchored on the whole text: "$" alone would also let a trailing newline through.
    static const QRegularExpression safe(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9]{1,8}")));
    return extension.isEmpty() || safe.match(extension).hasMatch();
}

AssetInfo AssetManager::get_info(const QString& url, const QString& id, AssetType type) const {
    AssetInfo info;
    info.origin_url = url;
    const QString sid = sanitize_id(id);
    const QString folder = download_folder(type, sid);
    const bool converted = is_converted(type);
    const QString extension = converted ? converted_extension(type)
                                        : UtilStr::get_file_extension(url);
    info.url = converted ? converted_url(url, extension) : url;
    info.extension = extension;

    if (folder.isEmpty() || !is_safe_id(sid) || !is_safe_extension(extension)) {
        qWarning().noquote() << QStringLiteral("ERR: asset id or extension refused for %1")
                                    .arg(type_folder(type));
        return info;
    }
    const QString root = vx::data_path(folder);
    const QString save_to = QDir::cleanPath(root + QLatin1Char('/') + sid + QLatin1Char('.')
                                            + extension);
    if (!resolves_inside(root, save_to)) {
        qWarning().noquote() << QStringLiteral("ERR: asset path leaves %1").arg(folder);
        return info;
    }
    info.save_to = save_to;
    info.url_path = root + QLatin1Char('/') + sid + QStringLiteral("_url");

    const QString dir = QFileInfo(save_to).absolutePath();
    if (!QDir().mkpath(dir)) qWarning().noquote() << QStringLiteral("ERR: cannot create ") + dir;
    return info;
}

QString AssetManager::write_file(const QString& path, const QByteArray& bytes, vx::Durability durability) {
    // The body goes to a temporary file beside the target that replaces it only once complete:
    // a file cut off by a kill mid-write never appears under the target's name.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qWarning().noquote() << QStringLiteral("ERR: cannot create the folder of ") + path;
        return {};
    }
    if (!vx::write_file_atomic(path, bytes, durability)) {
        qWarning().noquote() << QStringLiteral("ERR: cannot write ") + path;
        return {};
    }
    return path;
}

QCoro::Task<QString> AssetManager::download_retrying(QString url, QString id, AssetType type,
                                                    std::function<bool()> still_wanted, int attempts,
                                                    double retry_seconds) {
    QPointer<AssetManager> self(this);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0) {
            co_await TaskInfo::sleep_for(retry_seconds);
            if (!self || !still_wanted()) co_return QString();
        }
        const QString path = co_await self->aio_download(url, id, type);
        if (!still_wanted()) co_return QString();
        if (!path.isEmpty()) co_return path;
        if (!self) co_return QString();
    }
    co_return QString();
}

QCoro::Task<QString> AssetManager::aio_download(QString url, QString id, AssetType type,
                                                Progress progress) {
    const AssetInfo info = get_info(url, id, type);
    if (!info.is_valid()) co_return QString();

    const QString save_to = info.save_to;
    // One stat answers a cached file; a small one counts as corrupted and is fetched again.
    const QFileInfo present(save_to);
    if (present.isFile() && present.size() >= min_file_size) co_return save_to;
    if (present.exists()) UtilIO::is_corrupted(save_to);   // writes the corruption line
    if (url.isEmpty()) co_return QString();

    std::shared_ptr<Flight> flight = _in_flight.value(save_to);
    // Another address for the same file (a record whose picture changed meanwhile) must not get
    // the old picture: wait for that download to end, then fetch this one over it.
    while (flight && flight->url != info.url) {
        const QPointer<AssetManager> self(this);
        co_await FlightAwaiter(flight);
        if (!self) co_return QString();
        flight = _in_flight.value(save_to);
    }
    const bool leader = !flight;
    if (leader) {
        flight = std::make_shared<Flight>();
        flight->url = info.url;
        // Files are stored as sent: ask for no transfer encoding (a compressed answer is still
        // decoded before writing, for servers that ignore the request).
        flight->promise = AioNetwork::cdn_promise(
            info.url, QByteArrayLiteral("GET"), QJsonObject(),
            QVariantMap{{QStringLiteral("Accept-Encoding"), QStringLiteral("identity")}});
        _in_flight.insert(save_to, flight);
    }

    if (progress.owner && progress.on_progress && flight->promise) {
        auto on_progress = progress.on_progress;
        connect(flight->promise.data(), &AioPromise::progress, progress.owner.data(),
                [on_progress](qint64 received, qint64 total) {
                    on_progress(received, total < 0 ? 0 : total);
                });
    }

    if (!leader) {
        const QPointer<AssetManager> self(this);
        const QString result = co_await FlightAwaiter(flight);
        if (!self) co_return QString();
        co_return result;
    }

    const QPointer<AssetManager> self(this);
    const QString trace_id = AioNetwork::get_trace_id(info.url);
    // The promise stays alive while awaited: the flight holds it.
    const VxResponse response =
        co_await AioNetwork::safe_await_promise(info.url, QStringLiteral("cdn"), flight->promise);
    AioNetwork::stop_trace(response, trace_id);

    QString stored;
    if (response.success) {
        QByteArray body = response.data;
        const QString encoding = encoding_of(response);
        bool ok = true;
        if (!encoding.isEmpty() && encoding != QLatin1String("identity")) {
            // The content network may compress the transfer (the request offers br, gzip and
            // deflate); the file must hold the content, so the body is decoded first, and a body
            // that does not decode is not stored.
            const auto decoded = content_decoding::decode(body, encoding.toLatin1(),
                                                          max_decoded_size);
            ok = decoded.has_value();
            if (ok) body = *decoded;
            else qWarning().noquote() << QStringLiteral("ERR: undecodable body for ") + save_to;
        }
        // A downloaded file can be fetched again: replaced atomically, but not synced to disk.
        if (ok) stored = write_file(save_to, body, vx::Durability::Replaceable);
    }

    // The owner may be gone (a private instance freed mid-download); the table went with it.
    if (self) self->_in_flight.remove(save_to);
    flight->finish(stored);

    if (!stored.isEmpty() && type == MODEL) {
        ReportHandler::inst()->event_by_name(ReportHandler::DOWNLOAD, QStringLiteral("model"),
                                             QVariantMap{{QStringLiteral("url"), url}});
    }
    // Like the callers that joined, a caller whose cache object is gone gets no path.
    co_return self ? stored : QString();
}

QString AssetManager::save_image(const QImage& image, const QString& id, AssetType type) const {
    if (image.isNull()) return {};
    const QString folder = type == ANIM_BIPED_COVER ? QStringLiteral("anim/biped")
                                                    : type_folder(type);
    const bool jpg = type == MY_TASK_COVER;
    const QString extension = jpg ? QStringLiteral("jpg") : QStringLiteral("png");
    const QString sid = sanitize_id(id);
    if (folder.isEmpty() || !is_safe_id(sid)) {
        qWarning().noquote() << QStringLiteral("ERR: image id refused for %1").arg(folder);
        return {};
    }
    const QString root = vx::data_path(folder);
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + sid + QLatin1Char('.')
                                         + extension);
    if (!resolves_inside(root, path)) return {};
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, jpg ? QByteArrayLiteral("jpg") : QByteArrayLiteral("png"));
    if (jpg) writer.setQuality(75);
    if (!writer.write(image)) {
        qWarning().noquote() << QStringLiteral("ERR: cannot encode ") + path + QStringLiteral(": ")
                                    + writer.errorString();
        return {};
    }
    return write_file(path, encoded, vx::Durability::Synced);
}
