#include "engine/vx_layout.h"

#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"

#include <QQmlEngine>

VxLayout::VxLayout(QQuickItem* parent) : QQuickItem(parent) {}

void VxLayout::set_layout(const QString& layout) {
    if (_layout == layout) return;
    _layout = layout;
    emit layout_changed();
    if (isComponentComplete()) build(true);
}

void VxLayout::componentComplete() {
    QQuickItem::componentComplete();
    build(false);
}

void VxLayout::build(bool ready) {
    if (_item) {
        vx::free_node(_item);
        _item = nullptr;
    }
    if (!_layout.isEmpty()) {
        VxLayoutLoader* loader = VxLayoutLoader::for_engine(qmlEngine(this));
        if (!loader) {
            qWarning().noquote() << QStringLiteral("VxLayout: no QML engine for \"%1\"").arg(_layout);
        } else if (QQuickItem* item = loader->instantiate(_layout, {}, false)) {
            item->setParent(this);
            _item = item;
            // A holder without a size of its own follows the inner layout's size as it changes
            // (a header that grows by the safe area once ready).
            connect(item, &QQuickItem::widthChanged, this, &VxLayout::fit);
            connect(item, &QQuickItem::heightChanged, this, &VxLayout::fit);
            if (ready) {
                vx::add_child(this, item);
                vx::ready_tree(item);
            } else {
                item->setParentItem(this);
            }
            fit();
        }
    }
    emit item_changed();
}

void VxLayout::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    fit();
}

void VxLayout::fit() {
    if (!_item) return;
    // The holder sizes the inner layout when it has a size; otherwise it takes the inner size.
    if (widthValid()) _item->setWidth(width());
    if (heightValid()) _item->setHeight(height());
    setImplicitSize(_item->width(), _item->height());
}
