#include "widgets/edit/edit_add_item.h"

EditAddItem::EditAddItem(QQuickItem* parent) : VxBtnBase(parent) {}

void EditAddItem::set_list_type(int type) {
    _list_type = type;
    emit settings_changed();
}

void EditAddItem::set_title(const QString& title) {
    if (_title == title) return;
    _title = title;
    emit settings_changed();
}

void EditAddItem::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    VxBtnBase::geometryChange(new_geometry, old_geometry);
    // Square: as tall as it is wide.
    if (new_geometry.width() != old_geometry.width()) setImplicitHeight(new_geometry.width());
}
