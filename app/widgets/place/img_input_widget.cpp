/*
 * Drives a switch with a text field under it: one active flag decides the colours, the icon and
 * whether the field shows. An active or editable state set before the widget is ready is just
 * stored; on_ready then finds the nodes by name and applies it without animation, while later
 * changes fold or unfold the field through its minimum height. A layout may lack a node, so each
 * use is guarded. A tap opens a text dialog, whose answer comes back into the field through a
 * callback.
 */
#include "widgets/place/img_input_widget.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "scripts/data/vx_constants.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_input.h"
#include "widgets/common/vx_label.h"
#include "widgets/dialog/dialog_input.h"
#include "widgets/place/place_textures.h"

#include <QPropertyAnimation>

namespace {
// The direct writes and the tween both go through this name, so they move the same value.
const char* kMinHeight = "minimum_height";
}

ImgInputWidget::ImgInputWidget(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

// Disables just the switch; the button over the text field is left as it is. Before on_ready the
// value is kept and applied there.
void ImgInputWidget::set_editable(bool on) {
    _editable = on;
    if (is_ready() && _btn_switch) _btn_switch->set_disabled(!on);
    emit settings_changed();
}

void ImgInputWidget::set_active(bool on) {
    // An unchanged value stops here, so it neither restarts the tween nor emits the signal again.
    if (_active == on) return;
    _active = on;
    if (is_ready()) {
        _apply_look();
        _update_input_visibility(true);
    }
    emit active_changed();
}

// The text lives in the field itself, so until on_ready has found that node there is nothing to
// read or to write.
QString ImgInputWidget::get_input_txt() const { return _input ? _input->text() : QString(); }

void ImgInputWidget::set_input_txt(const QString& text) {
    if (_input) _input->set_text(text);
}

void ImgInputWidget::on_ready() {
    _bg = vx::find_node<QQuickItem>(this, QStringLiteral("Bg"));
    _switch_icon = vx::find_node<QQuickItem>(this, QStringLiteral("SwitchIcon"));
    _switch_label = vx::find_node<VxLabel>(this, QStringLiteral("SwitchLabel"));
    _btn_switch = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnSwitch"));
    _btn_input = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnInput"));
    _grey_line = vx::find_node<QQuickItem>(this, QStringLiteral("GreyLine"));
    _input_box = vx::find_node<QQuickItem>(this, QStringLiteral("InputBox"));
    _input = vx::find_node<VxInput>(this, QStringLiteral("Input"));
    if (_btn_switch) {
        _btn_switch->set_toggle_mode(true);
        _btn_switch->set_disabled(!_editable);
        connect(_btn_switch, &VxAbstractButton::toggled, this, [this](bool on) { set_active(on); });
    }
    if (_btn_input)
        connect(_btn_input, &VxAbstractButton::pressed, this, &ImgInputWidget::_open_input_dialog);
    _apply_look();
    _update_input_visibility(false);
}

void ImgInputWidget::_apply_look() {
    // The inactive tint is white at alpha 0x33, 51 of 255 or 20%; the background and the label
    // share it.
    const QColor tint(_active ? QStringLiteral("#ffffff") : QStringLiteral("#33FFFFFF"));
    if (_bg) {
        _bg->setProperty("source", _active ? place_textures::BG_PURPLE_ACTIVE()
                                           : place_textures::BG_WHITE_BORDER_16());
        _bg->setProperty("tint", tint);
    }
    if (_switch_icon)
        _switch_icon->setProperty("source", _active ? place_textures::ICON_SWITCH_ACTIVE()
                                                    : place_textures::ICON_SWITCH_NORMAL());
    if (_switch_label) _switch_label->set_color(tint);
}

void ImgInputWidget::_update_input_visibility(bool animated) {
    if (!_input_box) return;
    if (_is_ipad) {
        if (_grey_line) _grey_line->setVisible(true);
        _input_box->setVisible(_active);
        _input_box->setProperty(kMinHeight, 60.0);
        return;
    }
    // Just one tween may drive the height, so a running one is stopped before its successor starts
    // from wherever the box stands.
    if (_tween) {
        _tween->stop();
        delete _tween;
    }
    const qreal min_h = _input_box->property(kMinHeight).toReal();
    // The height to unfold to: the minimum height if it is positive, else the box's actual height,
    // else 100. A box folded to 0 with no height of its own thus opens to 100.
    const qreal target = min_h > 0 ? min_h : (_input_box->height() > 0 ? _input_box->height() : 100.0);
    const int ms = int(VxConstants::ANIM_TIME.value(QStringLiteral("SLIDE"), 0.5) * 1000);
    if (_active) {
        if (_grey_line) _grey_line->setVisible(true);
        _input_box->setVisible(true);
        if (!animated) {
            _input_box->setProperty(kMinHeight, target);
            return;
        }
        if (min_h <= 0) _input_box->setProperty(kMinHeight, 0.0);
        // No start value is given, so the tween begins at the present minimum height.
        _tween = new QPropertyAnimation(_input_box, kMinHeight, this);
        _tween->setEndValue(target);
        _tween->setDuration(ms);
        _tween->setEasingCurve(QEasingCurve::OutCubic);
        _tween->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
    if (_grey_line) _grey_line->setVisible(false);
    if (!animated) {
        _input_box->setProperty(kMinHeight, 0.0);
        _input_box->setVisible(false);
        return;
    }
    _tween = new QPropertyAnimation(_input_box, kMinHeight, this);
    _tween->setEndValue(0.0);
    _tween->setDuration(ms);
    _tween->setEasingCurve(QEasingCurve::InCubic);
    // The box stays visible while it shrinks and is hidden at the end. A stopped tween doesn't
    // emit finished, so switching on again in mid-fold can't hide the box later.
    connect(_tween, &QPropertyAnimation::finished, _input_box, [box = _input_box] {
        if (box) box->setVisible(false);
    });
    _tween->start(QAbstractAnimation::DeleteWhenStopped);
}

void ImgInputWidget::_open_input_dialog() {
    auto* dialog = qobject_cast<DialogInput*>(
        VxLayoutLoader::inst().instantiate(QStringLiteral("widgets/dialog/dialog_input"), {}, false));
    if (!dialog) return;
    auto info = std::make_shared<DialogInfo>();
    info->title = QStringLiteral("LOC_CUSTOM_BG");
    info->content = get_input_txt();
    info->params = {{QStringLiteral("placeholder"), QStringLiteral("LOC_IMG_DESC_HINT")}};
    // The dialog's callback may outlive this widget; the guarded pointer then turns it into a
    // no-op.
    QPointer<ImgInputWidget> self(this);
    info->on_submit = [self](const QVariant& text) {
        if (self) self->set_input_txt(text.toString());
    };
    dialog->set_info(info);
    VxModal::inst()->show_dialog(dialog);
}
