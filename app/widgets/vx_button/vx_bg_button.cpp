/*
 * Runs an icon button whose touches are normally taken by an inner button, and animates a progress
 * value for the look to bind to. A button_down of either button starts the effect, and the inner
 * button's press is passed on as this button's own signal, followed by the click event. Forward
 * and reverse runs share _run_effect, which lets one tween at a time drive the progress.
 */
#include "widgets/vx_button/vx_bg_button.h"

#include "widgets/common/vx_skin.h"
#include "widgets/vx_button/vx_btn_base.h"

#include <QVariantAnimation>

VxBgButton::VxBgButton(QQuickItem* parent) : VxAbstractButton(parent) {}

VxBgButton::~VxBgButton() {
    if (_effect) _effect->stop();
}

void VxBgButton::componentComplete() {
    VxAbstractButton::componentComplete();
    if (vx::has_named_child(this, QStringLiteral("BtnInner"))) return;
    vx::build_skin(this, SKIN_RES);
    // The look lies behind the button, and Qt offers a press to the button before the items
    // behind it: the inner button is lifted in front, so that it takes the touches.
    if (auto* inner = vx::find_node<QQuickItem>(this, QStringLiteral("BtnInner")); inner && inner->parentItem() != this) {
        inner->setParentItem(this);
        inner->setZ(1);
    }
}

void VxBgButton::set_progress(qreal p) {
    // Near zero the comparison is exact, so a step from 0 to 0.001 still counts as a change.
    if (qFuzzyCompare(_progress, p)) return;
    _progress = p;
    emit effect_changed();
}

void VxBgButton::on_ready() {
    _inner = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnInner"));
    connect(this, &VxAbstractButton::button_down, this, &VxBgButton::mat_progress);
    if (_inner) {
        connect(_inner, &VxAbstractButton::button_down, this, &VxBgButton::mat_progress);
        connect(_inner, &VxAbstractButton::pressed, this, &VxBgButton::on_pressed);
    }
    change_pressed_texture(_pressed_texture);
    set_is_loading(false);
    // A toggle button takes the touches itself.
    if (toggle_mode() && _inner) _inner->setVisible(false);
}

void VxBgButton::change_pressed_texture(const QUrl& texture) {
    _pressed_texture = texture;
    // Switched on by the first non-empty texture; an empty one later doesn't switch it off.
    if (!texture.isEmpty()) _use_pressed_texture = true;
    emit effect_changed();
}

void VxBgButton::on_pressed() {
    QPointer<VxBgButton> self(this);
    emit pressed();
    // A handler of the signal may delete the button, so its members are read only if it still
    // exists.
    if (self && !toggle_mode()) VxBtnBase::post_click(_btn_name, _event_args);
}

void VxBgButton::on_toggle(bool on) {
    if (_btn_name.isEmpty()) return;
    // In a group only switching on counts; a lone switch reports both states.
    if (button_group() && !on) return;
    VxBtnBase::post_switch(_btn_name, _event_args, on);
    emit event_options_changed();
}

void VxBgButton::change_disabled(bool is_diable) {
    set_disabled(is_diable);
    if (_inner) _inner->set_disabled(is_diable);
}

void VxBgButton::mat_progress() { _run_effect(0.0, 1.0, false); }

void VxBgButton::revert_progress() { _run_effect(1.0, 0.0, true); }

void VxBgButton::_run_effect(qreal from, qreal to, bool reverting) {
    if (_effect) {
        // Disconnected before stopping, so a replaced reverse run can't clear the loading flag or
        // reset the time during the new run.
        _effect->disconnect(this);
        _effect->stop();
    }
    set_progress(from);
    auto* tween = new QVariantAnimation(this);
    tween->setStartValue(from);
    tween->setEndValue(to);
    // The default of 0.28 seconds gives 280 ms; a changed time applies from the next run.
    tween->setDuration(qRound(_anim_time * 1000.0));
    connect(tween, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { set_progress(v.toReal()); });
    if (reverting) {
        connect(tween, &QVariantAnimation::finished, this, [this] {
            set_is_loading(false);
            set_anim_time(DEFAULT_ANIM_TIME);
        });
    }
    _effect = tween;
    tween->start(QAbstractAnimation::DeleteWhenStopped);
}
