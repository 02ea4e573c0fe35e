#pragma once

#include "scripts/data/vx_constants.h"
#include "widgets/vx_button/vx_btn_base.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class VxCover;

// A picture of the gallery lists, the home's gallery row and the mine tab's pictures: its cover,
// loaded when on screen; a press opens the page that makes a model from the picture. The list
// sets `url`, `thumb_hash` and, last, `type`.
//
// Nodes: `Cover` (a layout holding a VxCover).
class GalleryItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE set_url NOTIFY data_changed)
    Q_PROPERTY(QVariantMap thumb_hash READ thumb_hash WRITE set_thumb_hash NOTIFY data_changed)
    Q_PROPERTY(int type READ type WRITE set_type NOTIFY data_changed)

public:
    static constexpr double ROW_HEIGHT = 320.0;

    explicit GalleryItem(QQuickItem* parent = nullptr);

    QString url() const { return _url; }
    void set_url(const QString& url);
    QVariantMap thumb_hash() const { return _thumb; }
    void set_thumb_hash(const QVariantMap& thumb);
    int type() const { return _type; }
    void set_type(int type);

    // The cover's cache id: "img_" and the address percent-encoded as one name (its MD5 past 200
    // bytes), or the address's MD5 when the cache would refuse that name.
    static QString cover_id(const QString& url);
    // The analytics name for a list type.
    static QString button_name(int type);

    VxCover* cover() const;
    void on_ready() override;

signals:
    void data_changed();

protected:
    void on_press() override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    void _apply();

    QString _url;
    QVariantMap _thumb;
    int _type = -1;
};
