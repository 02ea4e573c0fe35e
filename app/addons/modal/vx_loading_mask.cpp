/*
 * Draws a dimmed rectangle over the whole window and keeps a spinner centred on it. A change of
 * geometry moves the spinner and redraws the dim.
 */
#include "addons/modal/vx_loading_mask.h"

#include "addons/modal/vx_loading.h"
#include "prefab/app_shell.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

namespace {
constexpr qreal SPINNER_SIZE = 72;
} // namespace

VxLoadingMask::VxLoadingMask(QQuickItem* parent) : VxInputBlocker(parent) {
    setObjectName(QStringLiteral("VxLoadingMask"));
    setFlag(ItemHasContents);
    _spinner = new VXLoading(this);
    _spinner->setSize(QSizeF(SPINNER_SIZE, SPINNER_SIZE));
    _place_spinner();
    // The canvas's side margin can change while this item's own size doesn't, so the dim is
    // redrawn on that signal too.
    connect(VxCanvas::inst(), &VxCanvas::changed, this, &QQuickItem::update);
}

QSGNode* VxLoadingMask::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGRectangleNode*>(old);
    // Null on the first pass; later passes reuse the node, which the scene graph owns once
    // returned.
    if (!node) node = window()->createRectangleNode();
    // The dim covers the whole window, the sides beside the canvas included.
    const qreal side = VxCanvas::inst()->side();
    // With a width of 400 and a side of 50, the dim runs from -50 to 450.
    node->setRect(boundingRect().adjusted(-side, 0, side, 0));
    node->setColor(_dim);
    return node;
}

void VxLoadingMask::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    _place_spinner();
    update();
}

void VxLoadingMask::_place_spinner() {
    _spinner->setPosition(QPointF((width() - _spinner->width()) / 2, (height() - _spinner->height()) / 2));
}
