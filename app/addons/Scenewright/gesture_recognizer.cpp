/*
 * Remembers the last position of each pressed point and measures moves against it to produce
 * drags, pinches and pans. Presses, releases and cancels change the set of points and then take a
 * new centre and spacing through rebase(), so the next move starts from the new set. With several
 * points down, a move of one point yields gestures for the whole group.
 */
#include "addons/Scenewright/gesture_recognizer.h"

#include <QLineF>

QList<VXGesture> GestureRecognizer::process_input(const VxInputEvent& e) {
    QList<VXGesture> out;
    const int id = e.is_touch ? e.point_id : -1;
    switch (e.type) {
    case VxInputEvent::Press:
        _points.insert(id, e.scene_position);
        if (!e.is_touch) _buttons = e.buttons;
        rebase();
        break;
    case VxInputEvent::Move: {
        const auto it = _points.find(id);
        // A move without a press before it, such as a hovering mouse, yields nothing.
        if (it == _points.end()) break;
        const QPointF previous = it.value();
        it.value() = e.scene_position;
        if (_points.size() == 1) {
            const QPointF relative = e.scene_position - previous;
            if (relative.isNull()) break;
            if (!e.is_touch && !(_buttons & Qt::LeftButton))
                out.append(VXInputEventMultiDrag{e.scene_position, relative, 1});
            else
                out.append(VXInputEventSingleScreenDrag{e.scene_position, relative});
            break;
        }
        const QPointF a = _points.first(), b = std::next(_points.begin()).value();
        QPointF center;
        for (const QPointF& p : _points) center += p;
        center /= double(_points.size());
        const double distance = QLineF(a, b).length();
        // A spacing that goes from 100 to 110 gives a factor of 1.1. Zero spacings are left out
        // because the ratio needs both.
        if (_distance > 0 && distance > 0 && distance != _distance)
            out.append(VXInputEventScreenPinch{center, distance, distance / _distance});
        if (center != _center) out.append(VXInputEventMultiDrag{center, center - _center, int(_points.size())});
        _center = center;
        _distance = distance;
        break;
    }
    case VxInputEvent::Release:
    case VxInputEvent::Cancel:
        _points.remove(id);
        if (!e.is_touch) _buttons = e.buttons;
        rebase();
        break;
    }
    return out;
}

void GestureRecognizer::cleanup() {
    _points.clear();
    _buttons = Qt::NoButton;
    rebase();
}

void GestureRecognizer::rebase() {
    _center = QPointF();
    for (const QPointF& p : _points) _center += p;
    if (!_points.isEmpty()) _center /= double(_points.size());
    // QMap iterates in id order, so this is the same pair of lowest ids that a move measures.
    _distance = _points.size() >= 2 ? QLineF(_points.first(), std::next(_points.begin()).value()).length() : 0;
}
