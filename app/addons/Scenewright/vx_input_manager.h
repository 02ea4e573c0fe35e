#pragma once

#include "addons/Scenewright/gesture_recognizer.h"
#include "engine/vx_node.h"

#include <QPointer>
#include <QQuickItem>
#include <QSet>

class QPauseAnimation;
class VXEditSystem;

// The add-on's input: an item laid over the whole page that takes pointer steps from the input
// router before the controls. Presses on a control above it, or while a dialog is open, are
// left alone. A press that stays put is a tap (placement or selection); one held still on a
// model for LONG_PRESS_SECONDS drags that model over the ground; anything else moves the camera.
class VXInputManager : public QQuickItem, public VxNode {
    Q_OBJECT
public:
    static constexpr double LONG_PRESS_SECONDS = 0.5;
    static constexpr double TAP_SLOP = 10.0; // pixels

    static VXInputManager* get_instance();

    void set_edit_system(VXEditSystem* edit) { _edit = edit; }
    // Paused input ignores every step; a reset forgets the points of a sequence under way.
    void set_active(bool on);
    bool is_active() const { return _active; }
    void reset_state();

    bool on_input(const VxInputEvent& event) override;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    explicit VXInputManager(QQuickItem* parent = nullptr);
    void cancel_press();

    QPointer<VXEditSystem> _edit;
    GestureRecognizer _gestures;
    QSet<int> _points;
    bool _active = true;
    bool _tap_candidate = false;
    bool _long_press = false;
    int _press_id = -2;
    QPointF _press_at;
    QPointer<QPauseAnimation> _long_timer;
};
