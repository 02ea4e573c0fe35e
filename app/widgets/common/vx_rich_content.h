#pragma once

#include "engine/vx_node.h"
#include "widgets/common/vx_rich_markup.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// A vertical box showing an event description in the rich-content markup: text segments become
// VxRichText labels, picture blocks self-loading content images (layout
// "widgets/common/vx_event_image"), alone or two side by side. It takes no pointer events, so
// a list around it scrolls. Pictures are shown only from http/https addresses and the app's own
// packaged resources: markup from the server never makes the app read other files.
class VxRichContent : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    // The gap between segments.
    Q_PROPERTY(qreal spacing READ spacing WRITE set_spacing NOTIFY spacing_changed)

public:
    static inline const QString EVENT_IMAGE_LAYOUT = QStringLiteral("widgets/common/vx_event_image");
    static constexpr qreal PICTURE_MIN_HEIGHT = 360.0;
    static constexpr qreal PAIR_GAP = 16.0;

    explicit VxRichContent(QQuickItem* parent = nullptr);

    qreal spacing() const { return _spacing; }
    void set_spacing(qreal spacing);

    // The folder that every picture built from now on caches into (trimmed).
    Q_INVOKABLE void set_images_cache_dir(const QString& dir);
    QString images_cache_dir() const { return _images_cache_dir; }
    // Replaces the whole content by the segments of a markup text.
    Q_INVOKABLE void set_bbcode(const QString& markup);
    // Frees every segment (at the end of the frame).
    Q_INVOKABLE void clear_content();
    // Resolves the language of the localized-text dictionary, takes the event's "bbcode_key"
    // text (empty when missing) and shows it.
    Q_INVOKABLE void load_activity_content(const QVariantMap& data, const QVariantMap& i18n,
                                           const QString& language_code);

    // The segments shown, in order: VxRichText labels, pictures and picture rows.
    QList<QQuickItem*> segments() const;

signals:
    void spacing_changed();

protected:
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    QQuickItem* _build_picture(const QString& source, QQuickItem* parent);
    QQuickItem* _build_row(const QStringList& sources);
    void _append(QQuickItem* segment);
    void _layout();
    void _layout_row(QQuickItem* row);

    QList<QPointer<QQuickItem>> _segments;
    QString _images_cache_dir;
    qreal _spacing = 16.0;
    bool _in_layout = false;
};
