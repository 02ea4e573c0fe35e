/*
 * Shows a tab's icon and label in their on or off look, taken from a VxTabItemInfo. The info may
 * come before or after on_ready: whichever is later builds the look. Toggles then go through
 * _apply_state, which colours the label and either swaps the icon's texture or drives the
 * material's `progress` with one reused tween. A tap on a tab that is already selected is reported
 * as `reselected`.
 */
#include "widgets/vx_tab_view/vx_tab_item.h"

#include "widgets/common/vx_button_group.h"

#include <QMouseEvent>
#include <QSizeF>
#include <QVariantAnimation>
#include <cmath>

VxTabItem::VxTabItem(QQuickItem* parent) : VxBtnBase(parent) {
    _tween = new QVariantAnimation(this);
    _tween->setEasingCurve(QEasingCurve::Linear);
    connect(_tween, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (_material) _material->setProperty("progress", value.toDouble());
    });
}

VxTabItem::~VxTabItem() = default;

QString VxTabItem::texture_url(const QString& texture) {
    // Paths with a scheme or a ":/" prefix pass unchanged; "assets/a.svg" becomes
    // "qrc:/assets/a.svg".
    if (texture.isEmpty() || texture.contains(QLatin1String(":/"))) return texture;
    return QStringLiteral("qrc:/") + texture;
}

void VxTabItem::set_index(int index) {
    if (index == _index) return;
    _index = index;
    emit index_changed();
}

bool VxTabItem::is_tweening() const { return _tween->state() == QAbstractAnimation::Running; }

void VxTabItem::change_info(VxTabItemInfo* new_info) {
    _data = new_info;
    emit data_changed();
    if (is_ready()) _build_look();
}

void VxTabItem::on_ready() {
    _icon = vx::find_node<QQuickItem>(this, QStringLiteral("TextureIcon"));
    _label = vx::find_node<QQuickItem>(this, QStringLiteral("LabelContent"));
    // Stays null when the icon has no material, and _apply_state then swaps plain textures.
    if (_icon) _material = _icon->property("material").value<QObject*>();
    connect(this, &VxAbstractButton::toggled, this, [this](bool on) { _apply_state(on, true); });
    _build_look();
}

void VxTabItem::_build_look() {
    if (!_data) return;
    if (_label) _label->setProperty("text", _data->content); // the label translates the key
    if (_material) {
        _material->setProperty("origin_tex", texture_url(_data->icon));
        _material->setProperty("active_tex", texture_url(_data->icon_active));
        if (_icon) _icon->setProperty("source", QString());
    } else if (_icon) {
        _icon->setProperty("source", texture_url(_data->icon));
    }
    if (toggle_mode()) {
        if (_data->anim_type == VxConstants::NONE && _material) {
            // A NONE item swaps plain textures; its material would only draw the same.
            _tween->stop();
            if (auto* item = qobject_cast<QQuickItem*>(_material.data())) item->setVisible(false);
            if (_icon) _icon->setProperty("material", QVariant::fromValue<QObject*>(nullptr));
            // From here on _apply_state takes its branch without a material, starting with the
            // call below.
            _material = nullptr;
        }
        // Building shows the current state at once; just real toggles animate.
        _apply_state(button_pressed(), false);
    } else {
        if (_material) _material->setProperty("progress", 0.0);
        if (_label) _label->setProperty("color", COLOR_OFF);
    }
}

void VxTabItem::_apply_state(bool on, bool animate) {
    if (!_data) return;
    if (_label) _label->setProperty("color", on ? COLOR_ON : COLOR_OFF);
    if (!_material) {
        // Without a material the icon shows the texture of its state, so the selected tab is seen.
        if (_icon) _icon->setProperty("source", texture_url(on ? _data->icon_active : _data->icon));
        return;
    }
    const int kind = _data->anim_type;
    _material->setProperty("anim_type", kind);
    double target = 0.0;
    double per_unit = 0.0;
    switch (kind) {
    case VxConstants::FILL: target = on ? 1.2 : 0.0; per_unit = 0.3; break;
    case VxConstants::FADE: target = on ? 1.0 : 0.0; per_unit = 0.2; break;
    default: target = on ? 1.0 : 0.0; break; // NONE with a material: the end state at once
    }
    // The tween has to stop before _tween_progress reads `progress` as its start. The size is
    // passed each time because the icon may have been resized.
    if (kind == VxConstants::FILL || kind == VxConstants::FADE) {
        _tween->stop();
        if (_icon) _material->setProperty("btn_size", _icon->size());
    }
    if (!animate || per_unit <= 0.0) {
        // A tween left running would overwrite the end value set next.
        _tween->stop();
        _material->setProperty("progress", target);
        return;
    }
    _tween_progress(target, per_unit);
}

void VxTabItem::_tween_progress(double target, double seconds_per_unit) {
    const double from = _material->property("progress").toDouble();
    // Selecting runs over |progress - 1| and unselecting over |progress| units of time, so a
    // change that interrupts another takes a time in proportion to what is left.
    const double units = target > 0.0 ? std::abs(from - 1.0) : std::abs(from);
    // FILL takes 1.0 * 0.3 s = 300 ms from 0 up to 1.2, and 1.2 * 0.3 s = 360 ms back. A FADE
    // interrupted at 0.25 and switched off needs 50 ms.
    const int ms = int(std::lround(units * seconds_per_unit * 1000.0));
    if (ms <= 0) {
        _material->setProperty("progress", target);
        return;
    }
    _tween->setStartValue(from);
    _tween->setEndValue(target);
    _tween->setDuration(ms);
    _tween->start();
}

void VxTabItem::mouseReleaseEvent(QMouseEvent* event) {
    // Worked out before the base handler runs, since that handles the release and may change the
    // pressed state. The group must forbid unpressing: otherwise the tap could switch the tab off
    // instead of reselecting it.
    const bool retap = is_down() && contains(event->position()) && toggle_mode() && button_pressed() &&
                       button_group() && !button_group()->allow_unpress() && !disabled();
    // Handlers run by the release may destroy this item, so the signal is sent only if it still
    // exists.
    QPointer<VxTabItem> self(this);
    VxBtnBase::mouseReleaseEvent(event);
    if (retap && self) emit reselected();
}
