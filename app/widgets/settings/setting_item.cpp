/*
 * Keeps a settings row's look in step with its properties and runs the action its type names when
 * it is pressed. Setters store their value at any time; on_ready finds the nodes and copies the
 * stored values to them, after which the setters reach the nodes directly. A press goes through
 * the button base and then to one switch over the type, whose cases hand the work to app-wide
 * singletons.
 */
#include "widgets/settings/setting_item.h"

#include "addons/modal/vx_modal.h"
#include "platform/url_opener/url_opener.h"
#include "prefab/account_handler.h"
#include "prefab/report_handler.h"
#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/max_ad_handler.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_label.h"
#include "widgets/common/vx_skin.h"

SettingItem::SettingItem(QQuickItem* parent) : VxBtnBase(parent) {}

void SettingItem::componentComplete() {
    VxBtnBase::componentComplete();
    // Only LabelContent is looked for: a row that brings its own label keeps its own nodes, any
    // other gets the whole default skin. It runs once the row's declared children exist, so that
    // they can be seen.
    if (!vx::has_named_child(this, QStringLiteral("LabelContent"))) vx::build_skin(this, SKIN_RES);
}

void SettingItem::set_left_icon(const QUrl& icon) {
    _left_icon = icon;
    // Before the row is ready the icon is only stored, and on_ready applies it. look_changed is
    // sent even when the value is the same.
    if (is_ready()) _apply();
    emit look_changed();
}

void SettingItem::set_content(const QString& text) {
    _content = text;
    if (is_ready() && _label) _label->set_text(text);
    emit look_changed();
}

void SettingItem::set_show_line(bool on) {
    _show_line = on;
    if (is_ready() && _line) _line->setVisible(on);
    emit look_changed();
}

void SettingItem::on_ready() {
    _icon = vx::find_node<QQuickItem>(this, QStringLiteral("TextureIcon"));
    _label = vx::find_node<VxLabel>(this, QStringLiteral("LabelContent"));
    _line = vx::find_node<QQuickItem>(this, QStringLiteral("Line"));
    _apply();
}

void SettingItem::_apply() {
    // Each node is optional, so a layout may leave out the icon or the line. An empty icon url
    // hides the icon node.
    if (_icon) {
        _icon->setVisible(!_left_icon.isEmpty());
        _icon->setProperty("source", _left_icon);
    }
    if (_label) _label->set_text(_content);
    if (_line) _line->setVisible(_show_line);
}

void SettingItem::on_press() {
    // The base goes first so that its press handling is done before an action can open another
    // page.
    VxBtnBase::on_press();
    _run_action();
}

void SettingItem::_run_action() {
    switch (type) {
    case NONE:
        return;
    case LINK:
        UrlOpener::inst()->open_url(QUrl(entry));
        return;
    case INNER:
        switch (pressed_page) {
        case PageContants::LOGIN:
            emit VxUISignals::inst()->vx_on_login();
            return;
        case PageContants::GALLERY:
            // The gallery is pushed with a type and a path, so it can't use the plain push of the
            // default case.
            VxRoute::inst()->push(PageContants::GALLERY,
                                  {{QStringLiteral("type"), int(VxConstants::MY_COLLECTIONS)},
                                   {QStringLiteral("cdn_path"), VxContext::inst()->gallery_path}});
            return;
        // A row set to MAIN does nothing, where the default case would push that page.
        case PageContants::MAIN:
            return;
        default:
            VxRoute::inst()->push(pressed_page);
            return;
        }
    case PRIVACY:
        UrlOpener::inst()->open_url(QUrl(VxConstants::PRIVACY_URL));
        return;
    case TERMS:
        UrlOpener::inst()->open_url(QUrl(VxConstants::TERMS_URL));
        return;
    case USER_TERMS:
        UrlOpener::inst()->open_url(QUrl(VxConstants::USER_TERMS_URL));
        return;
    case CHECKIN:
        AccountHandler::inst()->get_check_status(true);
        return;
    case TEST_REWARDED_AD:
        MaxAdHandler::inst()->show_rewarded_ad_prompt_with_quota_sync(MaxAdHandler::RewardPromptReason::MANUAL,
                                                                     QStringLiteral("settings_debug_entry"));
        return;
    case MEDIATION_DEBUGGER:
        MaxAdHandler::inst()->show_mediation_debugger();
        return;
    case TEST_TIKTOK_AD_REVENUE:
        // Made-up ad data with a revenue of 0.01 goes through the rewarded-ad revenue report, so
        // the path can be tried without watching an ad.
        ReportHandler::inst()->report_rewarded_ad_revenue({
            {QStringLiteral("ad_unit_id"), QStringLiteral("debug_tiktok_ad_revenue_unit")},
            {QStringLiteral("ad_format"), QStringLiteral("Rewarded")},
            {QStringLiteral("network_name"), QStringLiteral("debug_ad_network")},
            {QStringLiteral("network_placement"), QStringLiteral("debug_network_placement")},
            {QStringLiteral("placement"), QStringLiteral("debug_placement")},
            {QStringLiteral("creative_id"), QStringLiteral("debug_creative")},
            {QStringLiteral("revenue"), 0.01},
            {QStringLiteral("revenue_precision"), QStringLiteral("exact")},
            {QStringLiteral("dsp_name"), QStringLiteral("debug_dsp")},
        });
        VxModal::inst()->show_toast(QStringLiteral("TikTok ad revenue event sent"), VxToast::SUCCESS);
        return;
    case TEST_TIKTOK_PARAMS:
        // This one sends a named event with its own parameters through event_to_tt, where the row
        // above goes through the revenue report.
        ReportHandler::inst()->event_to_tt(QStringLiteral("debug_tiktok_params_test"),
                                           {{QStringLiteral("value"), 0.01},
                                            {QStringLiteral("currency"), QStringLiteral("USD")},
                                            {QStringLiteral("ad_network"), QStringLiteral("debug_ad_network")},
                                            {QStringLiteral("ad_format"), QStringLiteral("Rewarded")},
                                            {QStringLiteral("placement"), QStringLiteral("debug_placement")},
                                            {QStringLiteral("debug_source"), QStringLiteral("debug_page_button")}});
        VxModal::inst()->show_toast(QStringLiteral("TikTok params test event sent"), VxToast::SUCCESS);
        return;
    }
}
