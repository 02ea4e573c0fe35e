/*
 * Forwards press changes as look_changed, so that bindings read the colours again, and derives the
 * height from the width: 200 wide gives 120 high.
 */
#include "widgets/create/image_create_item.h"

ImageCreateItem::ImageCreateItem(QQuickItem* parent) : VxBtnBase(parent) {
    connect(this, &VxAbstractButton::down_changed, this, &ImageCreateItem::look_changed);
}

void ImageCreateItem::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    VxBtnBase::geometryChange(new_geometry, old_geometry);
    // setHeight leads back into this method with the width unchanged, so it goes no deeper.
    if (new_geometry.width() != old_geometry.width()) setHeight(new_geometry.width() * 0.6);
}
