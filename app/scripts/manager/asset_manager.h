#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class QImage;
namespace vx {
enum class Durability;
}
struct AssetInfo;

// The model download cache: every file the app downloads from the content network lives in one
// folder per asset type in the app's data directory, one file per asset id. A URL becomes a local
// file at most once at a time; nothing is ever evicted.
//
// Most callers share `inst()`; a widget may keep an instance of its own, whose downloads are
// shared only with calls on that same instance.
class AssetManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AssetManager is reached from C++; layouts only use its AssetType values")
public:
    // The order is part of the app's data (layouts and page parameters carry these values).
    enum AssetType {
        INPUT_IMG,
        ICON,
        COVER,
        AVATAR,
        MODEL,
        FEATURED_COVER,
        MODEL_SEGMENT,
        CONVERT_MODEL,
        RECOMMEND_COVER,
        RECOMMEND_COVER_BIG,
        RECOMMEND_VIDEO,
        RECOMMEND_PREVIEW_VIDEO,
        GALLERY,
        GENERATE_IMAGE,
        MY_TASK_COVER,
        ANIM_BIPED_VIDEO,
        ANIM_BIPED_COVER,
        EVENT_IMAGE,
    };
    Q_ENUM(AssetType)

    // A progress listener for `aio_download`: called with (bytes so far, total bytes) while the
    // body arrives; the total is 0 when the size is not known. It is bound to `owner`: without a
    // live owner it is never connected, and it stops when the owner is freed.
    struct Progress {
        QPointer<QObject> owner;
        std::function<void(qint64 received, qint64 total)> on_progress;
    };

    // Files smaller than this count as corrupted and are downloaded again.
    static constexpr qint64 min_file_size = 1000;

    explicit AssetManager(QObject* parent = nullptr);
    ~AssetManager() override;

    // The shared instance, created on first use; it lives for the whole run.
    static AssetManager* inst();

    // Where a file would be kept and what would be requested for it, without downloading.
    // Creates the file's folder when missing. An id or extension that would leave the asset
    // folder gives a record with an empty `save_to`.
    AssetInfo get_info(const QString& url, const QString& id, AssetType type) const;

    // The local path of the file for (url, id, type), downloading it when the cache has no
    // intact copy; an empty text when it could not be obtained. Calls for the same file while
    // its download runs share that one request.
    QCoro::Task<QString> aio_download(QString url, QString id, AssetType type,
                                      Progress progress = {});

    // `aio_download` tried up to `attempts` times in all, `retry_seconds` apart, for as long as
    // `still_wanted` says yes (asked after every download and every wait) and this manager
    // lives: the path, or an empty text when every try failed or the caller stopped wanting it.
    QCoro::Task<QString> download_retrying(QString url, QString id, AssetType type,
                                           std::function<bool()> still_wanted, int attempts = 3,
                                           double retry_seconds = 2.0);

    // Stores an image the app made (JPEG for MY_TASK_COVER, PNG otherwise) and returns its
    // path, or an empty text on failure.
    QString save_image(const QImage& image, const QString& id, AssetType type) const;

    // Downloads under way on this instance (save paths).
    int in_flight_count() const { return int(_in_flight.size()); }

    // The type's folder name (lower-case enumeration name); empty for an unknown value.
    static QString type_folder(AssetType type);
    // "." becomes "_".
    static QString sanitize_id(const QString& id);
    // A sanitised id whose "/"-separated parts are plain names, so the file stays inside its
    // asset folder.
    static bool is_safe_id(const QString& sanitized_id);
    // Empty, or 1 to 8 ASCII letters and digits.
    static bool is_safe_extension(const QString& extension);

private:
    struct Flight;
    class FlightAwaiter;

    static QString write_file(const QString& path, const QByteArray& bytes, vx::Durability durability);

    // Save path -> the download under way for it.
    QHash<QString, std::shared_ptr<Flight>> _in_flight;
};

// get_info's record; included here so callers of AssetManager need one include.
#include "scripts/data/asset_info.h"
