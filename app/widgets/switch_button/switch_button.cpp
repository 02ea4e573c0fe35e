/*
 * Draws the switch's state as a knob position and two colours. on_toggle animates from whatever is
 * shown now to the new state, while _place_at_once stops any animation and jumps to the state the
 * button holds, as on_ready and resizes need. Both write colours through _set_colors, whose signal
 * lets bound visuals follow.
 */
#include "widgets/switch_button/switch_button.h"

#include "scripts/data/vx_constants.h"
#include "widgets/common/vx_skin.h"

#include <QEasingCurve>
#include <QVariantAnimation>

namespace {
QColor mix(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}
} // namespace

SwitchButton::SwitchButton(QQuickItem* parent) : VxAbstractButton(parent) { set_toggle_mode(true); }

SwitchButton::~SwitchButton() {
    if (_tween) _tween->stop();
}

void SwitchButton::componentComplete() {
    VxAbstractButton::componentComplete();
    if (!vx::has_named_child(this, QStringLiteral("SwitchSlider"))) vx::build_skin(this, SKIN_RES);
}

qreal SwitchButton::knob_x(bool on) const {
    if (!_slider) return 0;
    // The gap above and below the knob is used at the sides too: a 50 x 30 switch with a 24 x 24
    // knob has an inset of 3, so x is 3 when off and 50 - 24 - 3 = 23 when on.
    const qreal inset = (height() - _slider->height()) / 2.0;
    return on ? width() - _slider->width() - inset : inset;
}

void SwitchButton::on_ready() {
    set_toggle_mode(true);
    _slider = vx::find_node<QQuickItem>(this, QStringLiteral("SwitchSlider"));
    connect(this, &QQuickItem::widthChanged, this, &SwitchButton::_place_at_once);
    connect(this, &QQuickItem::heightChanged, this, &SwitchButton::_place_at_once);
    _place_at_once();
}

void SwitchButton::_set_colors(const QColor& track, const QColor& knob) {
    _track = track;
    _knob = knob;
    emit colors_changed();
}

void SwitchButton::_place_at_once() {
    if (_tween) _tween->stop();
    const bool on = button_pressed();
    _set_colors(on ? TRACK_ON : TRACK_OFF, on ? KNOB_ON : KNOB_OFF);
    if (_slider) _slider->setPosition(QPointF(knob_x(on), (height() - _slider->height()) / 2.0));
}

void SwitchButton::on_toggle(bool on) {
    // A toggle before ready has no knob to move; on_ready then places it by the pressed state.
    if (!is_ready()) return;
    if (_tween) _tween->stop();
    // Starting from the current colours and knob position keeps a quick second toggle from jumping
    // back to an end state.
    const QColor track_from = _track, knob_from = _knob;
    const QColor track_to = on ? TRACK_ON : TRACK_OFF, knob_to = on ? KNOB_ON : KNOB_OFF;
    const qreal x_from = _slider ? _slider->x() : 0, x_to = knob_x(on);
    const QEasingCurve slide(QEasingCurve::InOutCubic);
    auto* tween = new QVariantAnimation(this);
    tween->setStartValue(0.0);
    tween->setEndValue(1.0);
    tween->setDuration(qRound(VxConstants::ANIM_TIME.value(QStringLiteral("SWITCH_BUTTON"), 0.3) * 1000.0));
    // One linear clock: the colours follow it directly, the knob through the cubic curve.
    connect(tween, &QVariantAnimation::valueChanged, this, [=, this](const QVariant& v) {
        const qreal t = v.toReal();
        _set_colors(mix(track_from, track_to, t), mix(knob_from, knob_to, t));
        if (_slider) _slider->setX(x_from + (x_to - x_from) * slide.valueForProgress(t));
    });
    _tween = tween;
    // The animation deletes itself once stopped, and the QPointer _tween turns null with it.
    tween->start(QAbstractAnimation::DeleteWhenStopped);
}
