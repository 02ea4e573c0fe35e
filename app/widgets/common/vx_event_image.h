#pragma once

#include "widgets/common/vx_image.h"

#include <QCoroTask>

// A VxImage that loads its own source: a file of the app's data directory, a "file://" or
// other local path, a packaged resource ("qrc:/..." or ":/..."), or an http(s) URL downloaded
// into a cache folder. Every new source raises a load token, so only the last source asked for
// can change the view. Its layout is "widgets/common/vx_event_image".
class VxEventImage : public VxImage {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString src READ src NOTIFY source_changed)
    Q_PROPERTY(QString cache_dir READ cache_dir NOTIFY source_changed)

public:
    static inline const QString DEFAULT_CACHE_FOLDER = QStringLiteral("vx_event_images");

    explicit VxEventImage(QQuickItem* parent = nullptr);

    QString src() const { return _src; }
    QString cache_dir() const { return _cache_dir; }
    int load_token() const { return _token; }

    Q_INVOKABLE void set_event_src(const QString& src, const QString& cache_dir);

    // The download cache's id of a remote source: the cache folder and the file's stem, both
    // kept to [A-Za-z0-9._-], with a short hash of the whole URL so that two files of the same
    // name in different folders stay apart. Empty when the folder climbs out ("..").
    static QString asset_id(const QString& src, const QString& cache_dir);
    // Decodes a file by its content (a cached ".webp" may hold another format).
    static QImage decode_file(const QString& path);


signals:
    void source_changed();
    // A load ended (shown, failed or cleared), for owners and tests.
    void load_finished();

private:
    QCoro::Task<> _load(int token);
    void _show_file(const QString& path);

    QString _src;
    QString _cache_dir;
    int _token = 0;
};
