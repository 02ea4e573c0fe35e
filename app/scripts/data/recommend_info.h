#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// One recommended collection of the recommendations file: a poster with a preview video, a
// header video for its page and the content-network file of its images. Built from the
// collection's entry, copying the keys that name a field; the lists build it through the
// record factory "RecommendInfo".
class RecommendInfo : public QObject {
    Q_OBJECT
public:
    explicit RecommendInfo(const QVariantMap& data = {}, QObject* parent = nullptr);

    QString rid;
    QString title;
    bool is_group = false;
    QVariantMap thumb_hash;
    QString preview_video;
    QString preview_video_poster;
    QVariantMap preview_video_poster_thumb;
    QString detail_video;
    QString detail_video_poster;
    QVariantMap detail_video_poster_thumb;
    QString detail_images;

    // Download-cache ids of the collection's files.
    QString card_poster_id() const;
    QString card_video_id() const;
    QString header_poster_id() const;
    QString header_video_id() const;

    // Whether a video source is a URL (else a local path).
    static bool is_url(const QString& source);
};
