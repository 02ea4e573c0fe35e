#include "engine/vx_input_router.h"

#include "engine/vx_node.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTouchEvent>
#include <algorithm>

namespace {

// The mouse is one gesture whatever the mouse device: Qt keeps one button state for all.
const std::pair<const QInputDevice*, int> kMouse{nullptr, -1};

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

void VxInputRouter::begin_point(const PointKey& key) {
    // A press of a point still held means its release never came: that gesture ends first.
    if (_points.contains(key)) cancel(key);
    Point point;
    const auto order = delivery_order();
    for (QQuickItem* item : order)
        point.order.append(item);
    _points.insert(key, point);
}

bool VxInputRouter::is_point_down(int point_id) const {
    for (auto it = _points.cbegin(); it != _points.cend(); ++it)
        if (it.key().second == point_id) return true;
    return false;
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

bool VxInputRouter::route(QEvent* event, const QtDelivery& qt) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return route_mouse(static_cast<QMouseEvent*>(event), qt);
    case QEvent::MouseButtonDblClick: {
        // Qt sends it after the second press: it belongs to whoever took that press.
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!synthesized_from_touch(mouse) && _points.value(kMouse).handled) return true;
        return qt(event);
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return route_touch(static_cast<QTouchEvent*>(event), qt);
    case QEvent::TouchCancel: {
        const QInputDevice* device = static_cast<QTouchEvent*>(event)->device();
        cancel_if([device](const PointKey& key) {
            return key != kMouse && (!device || key.first == device);
        });
        return qt(event);
    }
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        cancel_if([](const PointKey&) { return true; });
        return qt(event);
    default:
        return qt(event);
    }
}

bool VxInputRouter::route_mouse(QMouseEvent* mouse, const QtDelivery& qt) {
    if (synthesized_from_touch(mouse) || mouse->points().isEmpty()) return qt(mouse);
    const QEventPoint& qpoint = mouse->points().first();

    VxInputEvent step;
    step.point_id = kMouse.second;
    step.is_touch = false;
    step.scene_position = mouse->scenePosition();
    step.button = mouse->button();
    step.buttons = mouse->buttons();
    step.modifiers = mouse->modifiers();
    step.timestamp = mouse->timestamp();

    const bool in_gesture = _points.contains(kMouse);
    if (mouse->type() == QEvent::MouseButtonPress) {
        // A second button during a gesture continues it; a fresh press starts a new one.
        if (!in_gesture || mouse->buttons() == mouse->button()) begin_point(kMouse);
        step.type = VxInputEvent::Press;
        step.outside_focus = press_outside_focus(step.scene_position);
    } else if (mouse->type() == QEvent::MouseMove) {
        if (!in_gesture) return qt(mouse); // hover: Qt's alone
        if (mouse->buttons() == Qt::NoButton) {
            // Every button is up, yet no release came here: the gesture ended elsewhere.
            cancel(kMouse);
            return qt(mouse);
        }
        step.type = VxInputEvent::Move;
    } else {
        if (!in_gesture) return qt(mouse);
        step.type = VxInputEvent::Release;
    }
    const bool handled = deliver(_points[kMouse], step, mouse, qpoint);
    if (mouse->type() == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
        _points.remove(kMouse);
    if (!handled) return qt(mouse);
    mouse->accept();
    return true;
}

bool VxInputRouter::route_touch(QTouchEvent* event, const QtDelivery& qt) {
    const QInputDevice* device = event->device();
    QList<QEventPoint> rest; // the points Qt still gets
    bool consumed = false;
    for (const QEventPoint& qpoint : event->points()) {
        const PointKey key{device, qpoint.id()};
        if (qpoint.state() == QEventPoint::Pressed) {
            begin_point(key);
        } else if (qpoint.state() == QEventPoint::Stationary || !_points.contains(key)) {
            rest.append(qpoint);
            continue;
        }
        VxInputEvent step;
        step.type = type_of(qpoint.state());
        step.point_id = qpoint.id();
        step.is_touch = true;
        step.scene_position = qpoint.scenePosition();
        step.modifiers = event->modifiers();
        step.timestamp = event->timestamp();
        if (step.type == VxInputEvent::Press) step.outside_focus = press_outside_focus(step.scene_position);
        const bool handled = deliver(_points[key], step, event, qpoint);
        if (qpoint.state() == QEventPoint::Released) _points.remove(key);
        if (handled)
            consumed = true;
        else
            rest.append(qpoint);
    }
    if (!consumed) return qt(event);
    // A consumed touch event counts as accepted, so no mouse event is synthesized from it.
    event->accept();
    const bool rest_moves = std::any_of(rest.cbegin(), rest.cend(), [](const QEventPoint& p) {
        return p.state() != QEventPoint::Stationary;
    });
    if (rest_moves) {
        // Qt delivers the other points as one event of the same kind.
        QTouchEvent part(event->type(), event->pointingDevice(), event->modifiers(), rest);
        part.setTimestamp(event->timestamp());
        qt(&part);
    }
    return true;
}

void VxInputRouter::cancel(const PointKey& key) {
    const Point point = _points.take(key);
    VxInputEvent step;
    step.type = VxInputEvent::Cancel;
    step.point_id = key.second;
    step.is_touch = key != kMouse;
    for (const auto& item : point.order) {
        if (item && accepts(item)) VxNode::of(item)->on_input(step);
    }
}

void VxInputRouter::cancel_if(const std::function<bool(const PointKey&)>& which) {
    const auto keys = _points.keys();
    for (const PointKey& key : keys) {
        if (which(key) && _points.contains(key)) cancel(key);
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
