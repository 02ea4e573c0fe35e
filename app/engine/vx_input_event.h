#pragma once

#include <QPointF>
#include <QtGlobal>

// One pointer step as the input router hands it to a node: a touch event split per point or a
// mouse event. Positions are in scene (window) coordinates; nodes map them into their own item
// and test their own area, because they receive events wherever the pointer is.
struct VxInputEvent {
    enum Type { Press, Move, Release, Cancel };

    Type type = Press;
    // The finger index of a touch point (its point id), -1 for the mouse.
    int point_id = -1;
    bool is_touch = false;
    QPointF scene_position;
    Qt::MouseButton button = Qt::NoButton;   // the button that changed (press/release)
    Qt::MouseButtons buttons = Qt::NoButton; // buttons held after the event
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    quint64 timestamp = 0; // milliseconds, from the Qt event
    // A press while a text control holds the keyboard focus, away from that control. Decided
    // once per press by the router, so every node sees the same answer even after one of them
    // has released the focus.
    bool outside_focus = false;

    bool is_mouse() const { return !is_touch; }
};
