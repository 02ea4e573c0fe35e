#pragma once

#include "engine/vx_input_event.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>

class QEventPoint;
class QInputDevice;
class QMouseEvent;
class QPointerEvent;
class QQuickItem;
class QQuickWindow;
class QTouchEvent;

// The first stage of pointer delivery, one per window, run from the window's event() before Qt
// Quick's own delivery. Qt alone gives a press to the topmost accepting item and shows it to
// ancestors only through childMouseEventFilter; the lists need every input node to see the
// gesture, the inner one before the one around it, and to be able to take it over.
//
// At each press the nodes with input enabled are ordered in reverse pre-order of the item tree
// (children before parents, among siblings the later painted first), skipping nodes that are not
// effectively visible and enabled or whose processing is off; the point's later moves and its
// release go through the same list. Touch events are split per point (point id = finger index),
// mouse events synthesized from touch are left to Qt. The first node that returns handled ends
// that point's step: the step reaches no other node and no control, and any control that had
// grabbed the point loses the grab, so it cancels its pressed state and emits no click. Handling
// is per point: Qt still delivers the other points of the same touch event (a second finger's
// tap on a button while a node drags the first), and the whole event only when no node handled
// any of its steps.
//
// A gesture that ends without its release gets a Cancel step, in the same order: a touch cancel
// (every point of that device), the window deactivated or hidden (Qt Quick then cancels its own
// grabs too), a new press of a point whose release never came, and a mouse move with no button
// held during a mouse gesture (its release went elsewhere).
class VxInputRouter : public QObject {
    Q_OBJECT
public:
    explicit VxInputRouter(QQuickWindow* window);

    // The router of an item's window, or of a window; nullptr when it has none.
    static VxInputRouter* of(const QQuickItem* item);
    static VxInputRouter* of(const QQuickWindow* window);

    // Qt's own delivery of a window event (the window's base event()), returning what it returns.
    using QtDelivery = std::function<bool(QEvent*)>;

    // Delivers a window event: pointer steps go to the nodes first, and what no node handled goes
    // on to Qt through `qt` (a touch event with the handled points taken out). Returns what the
    // window's event() returns: true when a node handled every step, else Qt's answer.
    bool route(QEvent* event, const QtDelivery& qt);

    // The window brackets every event() call with these; work queued by run_after_event runs
    // once the outermost call has returned.
    void begin_event();
    void end_event();
    bool in_event() const { return _event_depth > 0; }

    // Runs `work` after the current event, Qt's delivery included (a queued call when no event
    // is in progress). Dropped when `context` is destroyed first.
    void run_after_event(QObject* context, std::function<void()> work);

    // The nodes a press would reach now, in delivery order.
    QList<QQuickItem*> delivery_order() const;

    // Whether a pointer (a touch point id, -1 for the mouse) is down now.
    bool is_point_down(int point_id) const;
    // Whether a press at this scene point lies outside the text control holding the focus.
    bool press_outside_focus(const QPointF& scene_position) const;

private:
    // A gesture: one touch point of one device, or the mouse (no device, id -1).
    using PointKey = std::pair<const QInputDevice*, int>;
    struct Point {
        QList<QPointer<QQuickItem>> order;
        bool handled = false; // some step of this point was handled
    };
    struct Work {
        QPointer<QObject> context;
        bool has_context;
        std::function<void()> fn;
    };
    void begin_point(const PointKey& key); // a press: the nodes it reaches now
    bool route_mouse(QMouseEvent* event, const QtDelivery& qt);
    bool route_touch(QTouchEvent* event, const QtDelivery& qt);
    // Ends gestures without their release: each node of their order gets a Cancel step.
    void cancel(const PointKey& key);
    void cancel_if(const std::function<bool(const PointKey&)>& which);
    bool deliver(Point& point, const VxInputEvent& step, QPointerEvent* event, const QEventPoint& qpoint);
    bool accepts(const QQuickItem* item) const;
    void flush();

    QPointer<QQuickWindow> _window;
    QPointer<QQuickItem> _grab_sink; // takes a grab for an instant, see deliver()
    QHash<PointKey, Point> _points;
    QList<Work> _after_event;
    int _event_depth = 0;
};
