/*
 * Drives the toolbar for the selected models: it slides the panel in and out, keeps the current
 * tool and turns button presses into calls on the edit system. on_ready looks up the layout's
 * nodes and connects the buttons. Choosing a tool may switch the edit system's mode and refreshes
 * the step row; the step buttons then act according to that tool. The selection itself is asked
 * for when needed, not stored here.
 */
#include "addons/Scenewright/widgets/edit_entity_view/edit_entity_view.h"

#include "addons/Scenewright/vx_camera_controller.h"
#include "addons/Scenewright/vx_edit_system.h"
#include "addons/Scenewright/vx_entity_3d.h"
#include "addons/Scenewright/vx_game_manager.h"
#include "widgets/common/vx_abstract_button.h"

#include <QQuaternion>
#include <QVariantAnimation>

EditEntityView::EditEntityView(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {
    setVisible(false);
}

EditEntityView::~EditEntityView() = default;

void EditEntityView::set_show_guide(bool on) {
    if (_show_guide == on) return;
    _show_guide = on;
    emit show_guide_changed();
}

void EditEntityView::on_ready() {
    // A layout may leave out any of these nodes: the pointers are tested before each use.
    _panel = vx::find_node<QQuickItem>(this, QStringLiteral("panel"));
    _row = vx::find_node<QQuickItem>(this, QStringLiteral("adjust_row"));
    _hint = vx::find_node<QQuickItem>(this, QStringLiteral("adjust_hint"));
    _minus = vx::find_node<QQuickItem>(this, QStringLiteral("btn_minus"));
    _plus = vx::find_node<QQuickItem>(this, QStringLiteral("btn_plus"));
    const struct {
        const char* name;
        std::function<void()> run;
    } buttons[] = {
        {"btn_move", [this] { select_tool(MOVE); }},
        {"btn_rotate", [this] { select_tool(ROTATE); }},
        {"btn_scale", [this] { select_tool(SCALE); }},
        {"btn_detail", [this] { select_tool(DETAIL); }},
        {"btn_delete", [] { VXEditSystem::get_instance()->delete_selected(); }},
        {"btn_done", [] { VXEditSystem::get_instance()->done(); }},
        {"btn_minus", [this] { step(-1); }},
        {"btn_plus", [this] { step(1); }},
    };
    // connect keeps its own copy of each function, so the local table may go out of scope.
    for (const auto& b : buttons)
        if (auto* button = vx::find_node<VxAbstractButton>(this, QString::fromLatin1(b.name)))
            connect(button, &VxAbstractButton::pressed, this, b.run);
    _update_row();
}

void EditEntityView::_internal_open(const QVariantMap&) {
    // Each opening starts on the move tool; the guide shows on the first one only.
    _tool = MOVE;
    emit tool_changed();
    _update_row();
    setVisible(true);
    _slide(true);
}

void EditEntityView::_internal_close() {
    if (!isVisible()) return;
    _slide(false);
}

void EditEntityView::_slide(bool in) {
    // stop() doesn't emit finished, so a closing slide cut short by a new opening won't hide the
    // view afterwards. The old tween deletes itself, which also clears _tween.
    if (_tween) _tween->stop();
    if (!_panel) {
        if (!in) setVisible(false);
        return;
    }
    // The animated value is how far the panel sits below its resting place. In a view 800 high
    // with a panel of 200, rest is y = 600 and hidden is y = 800, so opening runs from 200 to 0.
    const qreal hidden = _panel->height();
    auto* tween = new QVariantAnimation(this);
    // Closing starts from where the panel is now: caught at y = 650 in that example, it starts at
    // 50 and doesn't jump.
    tween->setStartValue(in ? hidden : _panel->y() - (height() - _panel->height()));
    tween->setEndValue(in ? 0.0 : hidden);
    tween->setDuration(180);
    tween->setEasingCurve(in ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    const QPointer<QQuickItem> panel(_panel);
    connect(tween, &QVariantAnimation::valueChanged, this, [this, panel](const QVariant& v) {
        // The heights are read again on each tick, so the panel stays at the bottom if the view is
        // resized during the slide.
        if (panel) panel->setY(height() - panel->height() + v.toReal());
    });
    if (!in) connect(tween, &QVariantAnimation::finished, this, [this] { setVisible(false); });
    _tween = tween;
    tween->start(QAbstractAnimation::DeleteWhenStopped);
}

void EditEntityView::select_tool(int tool) {
    VXEditSystem* edit = VXEditSystem::get_instance();
    // The tool changes even with nothing selected; the mode switch below needs an entity to work
    // on.
    _tool = tool;
    emit tool_changed();
    const QList<VXEntity3D*> selected = edit->get_selected_entities();
    VXEntity3D* first = selected.value(0);
    // Tilting is the edit system's detail mode; the other tools edit the placement.
    const auto mode = tool == DETAIL ? VXEditSystem::DETAIL_ENTITY : VXEditSystem::EDIT_ENTITY;
    // Move, rotate and scale share one mode, so changing between them doesn't restart it.
    if (first && edit->current_edit_mode != mode) edit->safe_switch_edit_mode(mode, first);
    _update_row();
}

void EditEntityView::step(int direction) {
    VXEditSystem* edit = VXEditSystem::get_instance();
    // Just the sign counts: -5 is one step down, and 0 counts as a step up.
    const float d = direction < 0 ? -1.0f : 1.0f;
    switch (_tool) {
    case ROTATE: edit->rotate_selected(d * ROTATE_STEP); break;
    // The reciprocal makes one step down undo one step up; a factor of 0.9 would leave 0.99 of the
    // size.
    case SCALE: edit->scale_selected(d > 0 ? SCALE_STEP : 1.0f / SCALE_STEP); break;
    case DETAIL: edit->detail_rotate_selected(QQuaternion::fromAxisAndAngle(1, 0, 0, d * TILT_STEP)); break;
    default: break;
    }
}

void EditEntityView::_update_row() {
    const bool steps = _tool != MOVE;
    if (_minus) _minus->setVisible(steps);
    if (_plus) _plus->setVisible(steps);
    if (_hint) {
        // The keys follow the order of the Tool enum, so a new tool needs its entry here. The
        // clamp keeps an out-of-range number passed to select_tool inside the array.
        static const char* keys[] = {"LOC_PLACE_MOVE_HINT", "LOC_PLACE_ROTATE_HINT", "LOC_PLACE_SCALE_HINT",
                                     "LOC_PLACE_DETAIL_HINT"};
        _hint->setProperty("text", qtTrId(keys[std::clamp(_tool, 0, 3)]));
    }
    // The move hint is the guide: shown on the first opening with show_guide, and whenever the
    // move tool is chosen by hand.
    if (_row) _row->setVisible(steps || !_show_guide || !_guide_shown || _tool == MOVE);
    if (_tool == MOVE && isVisible()) _guide_shown = true;
}

void EditEntityView::focus_on_entities() {
    VXCameraController* camera = VXGameManager::get_instance()->current_camera_controller;
    const QList<VXEntity3D*> selected = VXEditSystem::get_instance()->get_selected_entities();
    if (!camera || selected.isEmpty()) return;
    QVector3D centre;
    for (VXEntity3D* e : selected) centre += e->global_position();
    // The early return rules out a division by zero. Entities at (0, 2, 0) and (4, 0, 2) average
    // to (2, 1, 1), and the camera aims at (2, 0, 1) on the ground.
    centre /= float(selected.size());
    centre.setY(0);
    camera->target_look_at_target_position = centre;
    camera->apply_limits();
    camera->start();
}
