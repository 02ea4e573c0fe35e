/*
 * Sizes its children, input blockers aside, to the rectangle left inside four margins. A margin
 * change, a resize and an added child each lead to _fit_children; device margins arrive through
 * apply_margins, once in on_ready and then by signal between on_attach and on_detach.
 */
#include "widgets/common/vx_safe_area.h"

#include "scripts/vx_device_info.h"

VxSafeArea::VxSafeArea(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

void VxSafeArea::set_ingore_t(bool on) {
    if (on == _ingore_t) return;
    _ingore_t = on;
    emit settings_changed();
}

void VxSafeArea::set_ingore_b(bool on) {
    if (on == _ingore_b) return;
    _ingore_b = on;
    emit settings_changed();
}

void VxSafeArea::_set_margin(int index, qreal value) {
    // qFuzzyCompare is unreliable when one value is 0, so both are shifted by 1: going from 0 to
    // 24 compares 1 with 25.
    if (qFuzzyCompare(_margins[index] + 1.0, value + 1.0)) return;
    _margins[index] = value;
    _fit_children();
    emit margins_changed();
}

void VxSafeArea::apply_margins(const QVariantMap& safe_offset) {
    // A missing entry reads as 0, so it clears that margin unless the margin is ignored.
    if (!_ingore_t) set_margin_top(safe_offset.value(QStringLiteral("t")).toReal());
    if (!_ingore_b) set_margin_bottom(safe_offset.value(QStringLiteral("b")).toReal());
    set_margin_left(safe_offset.value(QStringLiteral("l")).toReal());
    set_margin_right(safe_offset.value(QStringLiteral("r")).toReal());
}

void VxSafeArea::on_attach() {
    // A second on_attach without on_detach must not connect again, or each change would be applied
    // twice.
    if (_device_connection) return;
    _device_connection = connect(VxDeviceInfo::inst(), &VxDeviceInfo::safe_offset_changed, this,
                                 &VxSafeArea::apply_margins);
}

void VxSafeArea::on_ready() { apply_margins(VxDeviceInfo::inst()->safe_offset); }

void VxSafeArea::on_detach() {
    disconnect(_device_connection);
    _device_connection = {};
}

void VxSafeArea::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    if (new_geometry.size() != old_geometry.size()) _fit_children();
}

void VxSafeArea::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange) _fit_children();
}

void VxSafeArea::_fit_children() {
    // Margins are ordered left, top, right, bottom: a width of 1080 with 20 left and 30 right
    // gives 1030. Margins larger than the item give a size of 0, not a negative one.
    const QRectF inner(_margins[0], _margins[1], qMax<qreal>(0.0, width() - _margins[0] - _margins[2]),
                       qMax<qreal>(0.0, height() - _margins[1] - _margins[3]));
    for (QQuickItem* child : childItems()) {
        if (child->inherits("VxInputBlocker")) continue; // covers the whole node by itself
        child->setPosition(inner.topLeft());
        child->setSize(inner.size());
    }
}
