#include "engine/vx_input_router.h"

#include "engine/vx_node.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTouchEvent>
#include <algorithm>

namespace {

constexpr int kMousePoint = -1;

// Children in the order they are painted: by z, ties in child order.
QList<QQuickItem*> paint_order(const QQuickItem* item) {
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    return children;
}

void collect(QQuickItem* item, QList<QQuickItem*>& out) {
    if (!item->isVisible()) return;
    const VxNode* node = VxNode::of(item);
    if (node && !node->is_processing_enabled()) return; // a frozen subtree gets nothing
    if (node && node->is_input_enabled() && item->isEnabled()) out.append(item);
    const auto children = paint_order(item);
    for (QQuickItem* child : children)
        collect(child, out);
}

VxInputEvent::Type type_of(QEventPoint::State state) {
    switch (state) {
    case QEventPoint::Pressed:
        return VxInputEvent::Press;
    case QEventPoint::Released:
        return VxInputEvent::Release;
    default:
        return VxInputEvent::Move;
    }
}

bool synthesized_from_touch(const QMouseEvent* event) {
    return event->source() != Qt::MouseEventNotSynthesized ||
           (event->pointingDevice() &&
            event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen);
}

} // namespace

VxInputRouter::VxInputRouter(QQuickWindow* window) : QObject(window), _window(window) {
    setObjectName(QStringLiteral("vx_input_router"));
}

VxInputRouter* VxInputRouter::of(const QQuickItem* item) {
    return item ? of(item->window()) : nullptr;
}

VxInputRouter* VxInputRouter::of(const QQuickWindow* window) {
    return window ? window->findChild<VxInputRouter*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QList<QQuickItem*> VxInputRouter::delivery_order() const {
    QList<QQuickItem*> order;
    if (_window && _window->contentItem()) collect(_window->contentItem(), order);
    std::reverse(order.begin(), order.end());
    return order;
}

VxInputRouter::Point VxInputRouter::new_point() const {
    Point point;
    const auto order = delivery_order();
    for (QQuickItem* item : order)
        point.order.append(item);
    return point;
}

bool VxInputRouter::press_outside_focus(const QPointF& scene_position) const {
    const QQuickItem* focus = _window ? _window->activeFocusItem() : nullptr;
    if (!focus || !(focus->flags() & QQuickItem::ItemAcceptsInputMethod)) return false;
    if (scene_position == QPointF(0, 0)) return false;
    return !focus->mapRectToScene(QRectF(0, 0, focus->width(), focus->height())).contains(scene_position);
}

bool VxInputRouter::accepts(const QQuickItem* item) const {
    const VxNode* node = VxNode::of(item);
    return node && node->is_input_enabled() && item->window() == _window && item->isVisible() &&
           item->isEnabled() && VxNode::is_item_processing(item);
}

bool VxInputRouter::route(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return route_mouse(static_cast<QPointerEvent*>(event));
    case QEvent::MouseButtonDblClick: {
        // Qt sends it after the second press: it belongs to whoever took that press.
        auto* mouse = static_cast<QMouseEvent*>(event);
        return !synthesized_from_touch(mouse) && _points.value(kMousePoint).handled;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return route_touch(static_cast<QPointerEvent*>(event));
    case QEvent::TouchCancel:
        cancel_touch();
        return false;
    default:
        return false;
    }
}

bool VxInputRouter::route_mouse(QPointerEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (synthesized_from_touch(mouse) || mouse->points().isEmpty()) return false;
    const QEventPoint& qpoint = mouse->points().first();

    VxInputEvent step;
    step.point_id = kMousePoint;
    step.is_touch = false;
    step.scene_position = mouse->scenePosition();
    step.button = mouse->button();
    step.buttons = mouse->buttons();
    step.modifiers = mouse->modifiers();
    step.timestamp = mouse->timestamp();

    if (event->type() == QEvent::MouseButtonPress) {
        // A second button during a gesture continues it; a fresh press starts a new one.
        if (!_points.contains(kMousePoint) || mouse->buttons() == mouse->button())
            _points.insert(kMousePoint, new_point());
        step.type = VxInputEvent::Press;
        step.outside_focus = press_outside_focus(step.scene_position);
    } else if (event->type() == QEvent::MouseMove) {
        if (!_points.contains(kMousePoint)) return false; // hover: Qt's alone
        step.type = VxInputEvent::Move;
    } else {
        if (!_points.contains(kMousePoint)) return false;
        step.type = VxInputEvent::Release;
    }
    const bool handled = deliver(_points[kMousePoint], step, event, qpoint);
    if (event->type() == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
        _points.remove(kMousePoint);
    if (handled) event->accept();
    return handled;
}

bool VxInputRouter::route_touch(QPointerEvent* event) {
    bool consumed = false;
    for (const QEventPoint& qpoint : event->points()) {
        const int id = qpoint.id();
        if (qpoint.state() == QEventPoint::Stationary) continue;
        if (qpoint.state() == QEventPoint::Pressed) {
            _points.insert(id, new_point());
        } else if (!_points.contains(id)) {
            continue;
        }
        VxInputEvent step;
        step.type = type_of(qpoint.state());
        step.point_id = id;
        step.is_touch = true;
        step.scene_position = qpoint.scenePosition();
        step.modifiers = event->modifiers();
        step.timestamp = event->timestamp();
        if (step.type == VxInputEvent::Press) step.outside_focus = press_outside_focus(step.scene_position);
        if (deliver(_points[id], step, event, qpoint)) consumed = true;
        if (qpoint.state() == QEventPoint::Released) _points.remove(id);
    }
    // A consumed touch event counts as accepted, so no mouse event is synthesized from it.
    if (consumed) event->accept();
    return consumed;
}

void VxInputRouter::cancel_touch() {
    const auto ids = _points.keys();
    for (int id : ids) {
        if (id == kMousePoint) continue;
        Point point = _points.take(id);
        VxInputEvent step;
        step.type = VxInputEvent::Cancel;
        step.point_id = id;
        step.is_touch = true;
        for (const auto& item : point.order) {
            if (item && accepts(item)) VxNode::of(item)->on_input(step);
        }
    }
}

bool VxInputRouter::deliver(Point& point, const VxInputEvent& step, QPointerEvent* event,
                            const QEventPoint& qpoint) {
    for (const auto& guarded : std::as_const(point.order)) {
        QQuickItem* item = guarded;
        if (!item || !accepts(item)) continue;
        if (!VxNode::of(item)->on_input(step)) continue;
        point.handled = true;
        // Take the point from whatever control holds it. Handing the grab to another item first
        // makes Qt tell the old grabber its grab was cancelled (a plain ungrab of an unreleased
        // touch point does not reach the item); then the point is left without a grabber. A
        // button thus drops its pressed state and emits no click.
        if (event->exclusiveGrabber(qpoint) && _window) {
            // Qt Quick takes every grabber for an item or a pointer handler: use an item.
            if (!_grab_sink) {
                _grab_sink = new QQuickItem(_window->contentItem());
                _grab_sink->setObjectName(QStringLiteral("__vx_grab_sink"));
                _grab_sink->setVisible(false);
            }
            event->setExclusiveGrabber(qpoint, _grab_sink);
            event->setExclusiveGrabber(qpoint, nullptr);
        }
        if (!event->passiveGrabbers(qpoint).isEmpty()) event->clearPassiveGrabbers(qpoint);
        return true;
    }
    return false;
}

void VxInputRouter::begin_event() {
    ++_event_depth;
}

void VxInputRouter::end_event() {
    if (--_event_depth == 0) flush();
}

void VxInputRouter::run_after_event(QObject* context, std::function<void()> work) {
    if (!in_event()) {
        QMetaObject::invokeMethod(context ? context : this, std::move(work), Qt::QueuedConnection);
        return;
    }
    _after_event.append({context, context != nullptr, std::move(work)});
}

void VxInputRouter::flush() {
    while (!_after_event.isEmpty()) {
        Work work = _after_event.takeFirst();
        if (!work.has_context || work.context) work.fn();
    }
}
