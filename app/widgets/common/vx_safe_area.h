#pragma once

#include "engine/vx_node.h"

#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// A margin container that keeps its content inside the device's safe area: its children fill
// it less the margins, and the margins follow VxDeviceInfo's safe_offset while it is in the
// tree. `ingore_t` / `ingore_b` leave the top / bottom margin as the layout set it.
class VxSafeArea : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool ingore_t READ ingore_t WRITE set_ingore_t NOTIFY settings_changed)
    Q_PROPERTY(bool ingore_b READ ingore_b WRITE set_ingore_b NOTIFY settings_changed)
    Q_PROPERTY(qreal margin_left READ margin_left WRITE set_margin_left NOTIFY margins_changed)
    Q_PROPERTY(qreal margin_top READ margin_top WRITE set_margin_top NOTIFY margins_changed)
    Q_PROPERTY(qreal margin_right READ margin_right WRITE set_margin_right NOTIFY margins_changed)
    Q_PROPERTY(qreal margin_bottom READ margin_bottom WRITE set_margin_bottom NOTIFY margins_changed)

public:
    explicit VxSafeArea(QQuickItem* parent = nullptr);

    bool ingore_t() const { return _ingore_t; }
    void set_ingore_t(bool on);
    bool ingore_b() const { return _ingore_b; }
    void set_ingore_b(bool on);

    qreal margin_left() const { return _margins[0]; }
    qreal margin_top() const { return _margins[1]; }
    qreal margin_right() const { return _margins[2]; }
    qreal margin_bottom() const { return _margins[3]; }
    void set_margin_left(qreal v) { _set_margin(0, v); }
    void set_margin_top(qreal v) { _set_margin(1, v); }
    void set_margin_right(qreal v) { _set_margin(2, v); }
    void set_margin_bottom(qreal v) { _set_margin(3, v); }

    // Applies margins {"l", "t", "r", "b"}: top and bottom unless ignored, left and right always.
    void apply_margins(const QVariantMap& safe_offset);

    void on_attach() override;
    void on_ready() override;
    void on_detach() override;

signals:
    void settings_changed();
    void margins_changed();

protected:
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void _set_margin(int index, qreal value);
    void _fit_children();

    bool _ingore_t = false;
    bool _ingore_b = false;
    qreal _margins[4] = {0, 0, 0, 0};
    QMetaObject::Connection _device_connection;
};
