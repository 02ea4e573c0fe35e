/*
 * Turns presses and switch-ons into report events through two static senders, which other buttons
 * can call with their own name and arguments.
 */
#include "widgets/vx_button/vx_btn_base.h"

#include "prefab/report_handler.h"

VxBtnBase::VxBtnBase(QQuickItem* parent) : VxAbstractButton(parent) {}

void VxBtnBase::post_click(const QString& btn_name, const QVariantMap& args) {
    if (btn_name.isEmpty()) return;
    ReportHandler::inst()->event_by_name(ReportHandler::CLICK, btn_name, args);
}

void VxBtnBase::post_switch(const QString& btn_name, QVariantMap& args, bool on) {
    if (btn_name.isEmpty()) return;
    // The key goes into the caller's map, so on_toggle changes `_event_args` itself and then emits
    // event_options_changed for its readers.
    args.insert(QStringLiteral("toggled_on"), on);
    ReportHandler::inst()->event_by_name(ReportHandler::SWITCH, btn_name, args);
}

void VxBtnBase::on_press() {
    if (!toggle_mode()) post_click(_btn_name, _event_args);
}

void VxBtnBase::on_toggle(bool on) {
    if (!on || _btn_name.isEmpty()) return;
    post_switch(_btn_name, _event_args, true);
    emit event_options_changed();
}
