#pragma once

#include "engine/vx_node.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;
class VxAbstractButton;

// The add-on's toolbar over the bottom of the stage while models are selected: move, rotate,
// scale, detail rotation (tilt), delete and done. Rotate, scale and tilt show a row of two
// step buttons; move shows how to drag a model (a long press on it). With `show_guide` the
// first opening shows the same hint. It acts on the edit system's selection.
//
// Nodes: "btn_move", "btn_rotate", "btn_scale", "btn_detail", "btn_delete", "btn_done", the
// step row "adjust_row" with "btn_minus", "btn_plus" and its label "adjust_hint", the sliding
// "panel".
class EditEntityView : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool show_guide READ show_guide WRITE set_show_guide NOTIFY show_guide_changed)
    Q_PROPERTY(int tool READ tool NOTIFY tool_changed)

public:
    static inline const QString LAYOUT = QStringLiteral("addons/Scenewright/widgets/edit_entity_view/edit_entity_view");
    enum Tool { MOVE, ROTATE, SCALE, DETAIL };
    Q_ENUM(Tool)
    static constexpr float ROTATE_STEP = 15.0f;  // degrees
    static constexpr float SCALE_STEP = 1.1f;
    static constexpr float TILT_STEP = 15.0f;    // degrees

    explicit EditEntityView(QQuickItem* parent = nullptr);
    ~EditEntityView() override;

    bool show_guide() const { return _show_guide; }
    void set_show_guide(bool on);
    int tool() const { return _tool; }

    Q_INVOKABLE void _internal_open(const QVariantMap& options = {});
    Q_INVOKABLE void _internal_close();
    // Turns the camera towards the selection.
    Q_INVOKABLE void focus_on_entities();
    Q_INVOKABLE void select_tool(int tool);
    // One step of the current tool (-1 or +1).
    Q_INVOKABLE void step(int direction);

    void on_ready() override;

signals:
    void show_guide_changed();
    void tool_changed();

private:
    void _slide(bool in);
    void _update_row();

    bool _show_guide = false;
    bool _guide_shown = false;
    int _tool = MOVE;
    QPointer<QQuickItem> _panel;
    QPointer<QQuickItem> _row;
    QPointer<QQuickItem> _hint;
    QPointer<QQuickItem> _minus;
    QPointer<QQuickItem> _plus;
    QPointer<QVariantAnimation> _tween;
};
