#pragma once

#include "widgets/common/vx_cover.h"
#include "widgets/vx_button/vx_btn_base.h"

#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// A picture of the gallery lists (the home's gallery row, the gallery, the user's collected
// pictures): its cover loads when it comes on screen, and a press opens the page that makes a
// model from the picture. Set by its list before it is ready: `url`, `thumb_hash` and `type`
// (the list's VxConstants::ListType). In the home row the cover is 320 high and as wide as the
// picture; elsewhere it fills the tile's width. Pressing a picture of the user's collection
// that this installation has neither collected nor uncollected counts it as collected.
// Node: `VxCover`.
class GalleryItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE set_url NOTIFY data_changed)
    Q_PROPERTY(QVariantMap thumb_hash READ thumb_hash WRITE set_thumb_hash NOTIFY data_changed)
    Q_PROPERTY(int type READ type WRITE set_type NOTIFY data_changed)

public:
    static constexpr qreal HOME_GALLERY_HEIGHT = 320.0;

    explicit GalleryItem(QQuickItem* parent = nullptr);

    QString url() const { return _url; }
    void set_url(const QString& url);
    QVariantMap thumb_hash() const { return _thumb; }
    void set_thumb_hash(const QVariantMap& thumb);
    int type() const { return _type; }
    void set_type(int type);
    VxCover* cover() const { return _cover; }

    void on_ready() override;
    void on_attach() override;

signals:
    void data_changed();

protected:
    void on_press() override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    void _try_fill();

    QString _url;
    QVariantMap _thumb;
    int _type = -1;
    bool _filled = false;
    QPointer<VxCover> _cover;
};
