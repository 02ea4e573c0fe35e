#include "addons/modal/vx_loading_mask.h"

#include "addons/modal/vx_loading.h"

#include <QHoverEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QTouchEvent>
#include <QWheelEvent>

namespace {
constexpr qreal SPINNER_SIZE = 72;
} // namespace

VxLoadingMask::VxLoadingMask(QQuickItem* parent) : QQuickItem(parent) {
    setObjectName(QStringLiteral("VxLoadingMask"));
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptTouchEvents(true);
    setAcceptHoverEvents(true);
    _spinner = new VXLoading(this);
    _spinner->setSize(QSizeF(SPINNER_SIZE, SPINNER_SIZE));
    _place_spinner();
}

QSGNode* VxLoadingMask::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGRectangleNode*>(old);
    if (!node) node = window()->createRectangleNode();
    node->setRect(boundingRect());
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

// Everything that reaches the overlay ends here.
void VxLoadingMask::mousePressEvent(QMouseEvent* event) { event->accept(); }
void VxLoadingMask::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void VxLoadingMask::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void VxLoadingMask::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void VxLoadingMask::touchEvent(QTouchEvent* event) { event->accept(); }
void VxLoadingMask::wheelEvent(QWheelEvent* event) { event->accept(); }
void VxLoadingMask::hoverEnterEvent(QHoverEvent* event) { event->accept(); }
void VxLoadingMask::hoverMoveEvent(QHoverEvent* event) { event->accept(); }
