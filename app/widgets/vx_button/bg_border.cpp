/*
 * Builds the border's skin once its QML properties are set, and signals a colour change only when
 * the value differs.
 */
#include "widgets/vx_button/bg_border.h"

#include "widgets/common/vx_skin.h"

BgBorder::BgBorder(QQuickItem* parent) : QQuickItem(parent) {}

void BgBorder::componentComplete() {
    QQuickItem::componentComplete();
    vx::build_skin(this, SKIN_RES);
}

void BgBorder::set_color(const QColor& color) {
    if (_color == color) return;
    _color = color;
    emit color_changed();
}
