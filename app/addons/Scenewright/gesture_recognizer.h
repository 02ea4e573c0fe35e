#pragma once

#include "engine/vx_input_event.h"

#include <QList>
#include <QMap>
#include <QPointF>

#include <variant>

// What the recogniser makes of pointer steps. Positions in scene pixels.
struct VXInputEventSingleScreenDrag {
    QPointF position;
    QPointF relative; // since the previous step
};
struct VXInputEventScreenPinch {
    QPointF center;
    double distance = 0; // between the first two points
    double factor = 1;   // distance over the previous step's
};
struct VXInputEventMultiDrag {
    QPointF center;
    QPointF center_relative; // since the previous step
    int fingers = 0;         // 1 for a mouse drag with the right or middle button
};
using VXGesture = std::variant<VXInputEventSingleScreenDrag, VXInputEventScreenPinch, VXInputEventMultiDrag>;

// Turns the router's per-point steps into camera gestures: one finger (or the left mouse button)
// drags, two fingers pinch and drag together, the right or middle mouse button drags the view.
// A point that joins or leaves restarts the baseline, so no gesture jumps.
class GestureRecognizer {
public:
    QList<VXGesture> process_input(const VxInputEvent& event);
    // Forgets every point (a cancelled sequence, a paused stage).
    void cleanup();
    int point_count() const { return int(_points.size()); }

private:
    void rebase();
    QMap<int, QPointF> _points; // point id -> position; -1 the mouse
    Qt::MouseButtons _buttons = Qt::NoButton;
    QPointF _center;
    double _distance = 0;
};
