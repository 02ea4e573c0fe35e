/*
 * Covers its parent with an invisible item that accepts pointer, touch, hover and wheel events, so
 * they go no further.
 */
#include "engine/vx_input_blocker.h"

#include <limits>

VxInputBlocker::VxInputBlocker(QQuickItem* parent) : QQuickItem(parent) {
    setObjectName(QStringLiteral("__vx_input_blocker"));
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptTouchEvents(true);
    setAcceptHoverEvents(true);
    // The largest z puts it above its siblings, including ones added later with a lower z.
    setZ(std::numeric_limits<qreal>::max());
    fit();
    // The size is copied, not bound, so each change of the parent's size must call `fit` again.
    connect(parent, &QQuickItem::widthChanged, this, &VxInputBlocker::fit);
    connect(parent, &QQuickItem::heightChanged, this, &VxInputBlocker::fit);
}

void VxInputBlocker::fit() {
    if (parentItem()) setSize(parentItem()->size());
}

// Accepting the press also makes this item the mouse grabber, so the moves and the release that
// follow come here.
void VxInputBlocker::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
void VxInputBlocker::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}
void VxInputBlocker::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}
void VxInputBlocker::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}
void VxInputBlocker::touchEvent(QTouchEvent* event) {
    event->accept();
}
void VxInputBlocker::hoverEnterEvent(QHoverEvent* event) {
    event->accept();
}
void VxInputBlocker::hoverMoveEvent(QHoverEvent* event) {
    event->accept();
}
#if QT_CONFIG(wheelevent)
void VxInputBlocker::wheelEvent(QWheelEvent* event) {
    event->accept();
}
#endif
