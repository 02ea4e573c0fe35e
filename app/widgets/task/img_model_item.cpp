/*
 * Shows one table entry as a toggle row and fades its selection mask. Setting data on a ready row
 * runs on_ready() again to refill the labels, so that method must stay repeatable.
 */
#include "widgets/task/img_model_item.h"

#include "scripts/data/vx_constants.h"
#include "widgets/common/vx_label.h"

ImgModelItem::ImgModelItem(QQuickItem* parent) : VxBtnBase(parent) {}

void ImgModelItem::set_data(const QVariantMap& data) {
    _data = data;
    if (is_ready()) on_ready();
}

void ImgModelItem::on_ready() {
    _mask = vx::find_node<QQuickItem>(this, QStringLiteral("SelectedMask"));
    // The first look sends nothing: the analytics name is set after it.
    _apply_look(false);
    // The mask is set up before this point, so a row without data still shows its selection.
    if (_data.isEmpty()) return;
    set_btn_name(_data.value(QStringLiteral("model_version")).toString());
    if (auto* title = vx::find_node<VxLabel>(this, QStringLiteral("LabelTitle")))
        title->set_text(_data.value(QStringLiteral("title")).toString());
    if (auto* desc = vx::find_node<VxLabel>(this, QStringLiteral("LabelDesc")))
        desc->set_text(_data.value(QStringLiteral("desc")).toString());
}

void ImgModelItem::on_toggle(bool on) {
    VxBtnBase::on_toggle(on);
    _apply_look(true);
}

void ImgModelItem::_apply_look(bool animate) {
    if (!_mask) return;
    const qreal target = button_pressed() ? 1.0 : 0.0;
    // A fade still running would keep writing the opacity; stopping it also deletes it, which
    // clears `_fade`.
    if (_fade) _fade->stop();
    if (!animate) {
        _mask->setOpacity(target);
        return;
    }
    auto* fade = new QPropertyAnimation(_mask, "opacity", this);
    fade->setEndValue(target);
    // The table holds seconds and Qt wants milliseconds: the fallback 0.3 becomes 300.
    fade->setDuration(qRound(VxConstants::ANIM_TIME.value(QStringLiteral("FADE"), 0.3) * 1000.0));
    _fade = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}
