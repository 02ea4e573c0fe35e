#pragma once

#include "widgets/common/vx_cover.h"
#include "widgets/vx_button/vx_btn_base.h"

#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// An image of a collection's waterfall: its cover loads when it comes on screen and sizes the
// tile from the thumb hash; a press opens the image page. Node: `VxCover`.
class RecommendImgItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE set_url NOTIFY data_changed)
    Q_PROPERTY(QVariantMap thumb_hash READ thumb_hash WRITE set_thumb_hash NOTIFY data_changed)

public:
    explicit RecommendImgItem(QQuickItem* parent = nullptr);

    QString url() const { return _url; }
    void set_url(const QString& url);
    QVariantMap thumb_hash() const { return _thumb; }
    void set_thumb_hash(const QVariantMap& thumb);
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
    bool _filled = false;
    QPointer<VxCover> _cover;
};
