/*
 * Runs the home tab's start-up and its light offset. on_ready() finds the nodes, hands the list
 * header to the feed and, for a live instance, starts the header's loading. When the feed reports
 * data, _on_data_loaded() either runs _dialog_chain() directly or hides the feed until VxModal is
 * empty, and _on_dialog_changed() then runs the chain. Apart from that, on_frame() turns the
 * gyroscope's rate into a value in CoverOffset. Coroutines hold a QPointer to the home and test it
 * after each wait, since the home may be gone by then.
 */
#include "widgets/home/home.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "platform/gyroscope/gyroscope.h"
#include "prefab/account_handler.h"
#include "prefab/report_handler.h"
#include "prefab/scene_preloader.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/max_ad_handler.h"
#include "scripts/manager/task_manager.h"
#include "scripts/vx_context.h"
#include "scripts/vx_device_info.h"
#include "widgets/common/cover_offset.h"
#include "widgets/home/home_list_header.h"
#include "widgets/list/vx_flow_view.h"

#include <QCoroSignal>
#include <QQmlEngine>
#include <algorithm>

Home::Home(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

Home::~Home() {
    // Cut here so that neither slot can run once Home's own members are being destroyed.
    if (_safe_connection) disconnect(_safe_connection);
    if (_dialog_connection) disconnect(_dialog_connection);
}

// Uses only the sign of the rate, so a slow and a fast turn push equally. With the defaults, from
// rest and a positive rate: velocity 0.003, offset 0.003 * 0.99 = 0.00297; the next step gives
// 0.006 and about 0.0089. A rate of zero keeps the velocity, so the offset goes on moving.
Home::Tilt Home::tilt_step(Tilt s, double rate_y, double sensitivity, double max_speed, double damping) {
    const double sign = rate_y > 0 ? 1.0 : rate_y < 0 ? -1.0 : 0.0;
    s.velocity = std::clamp(s.velocity + sign * sensitivity, -max_speed, max_speed);
    // Near either end the velocity is dropped, so damping alone draws the offset back: 0.95
    // becomes 0.9405, and the next step can build speed again.
    if (std::abs(s.offset) >= 0.95) s.velocity = 0;
    s.offset = std::clamp(s.offset + s.velocity, -1.0, 1.0) * damping;
    return s;
}

bool Home::_is_live() const { return !ScenePreloader::is_warmup_instance(this); }

void Home::on_attach() {
    _in_tree = true;
    VxContext* ctx = VxContext::inst();
    // The flag is set and saved before the event goes out, so a later attach finds it set and does
    // not report again.
    if (!ctx->home_entered && _is_live()) {
        ctx->home_entered = true;
        ctx->save();
        ReportHandler::inst()->event_by_name(ReportHandler::ENTER, QStringLiteral("home_first"));
    }
}

void Home::on_ready() {
    _tilt.velocity = 0;
    _feed = vx::find_node<VxFlowView>(this, QStringLiteral("FlowFeed"));
    // The feed's list header scrolls with the feed: built here, handed to the feed.
    _list_header = qobject_cast<HomeListHeader*>(VxLayoutLoader::of(qmlEngine(this)).instantiate(LIST_HEADER_LAYOUT));
    // The QObject parent makes the header's lifetime end with the home's.
    if (_list_header) _list_header->setParent(this);
    _bg_margin = vx::find_node<QQuickItem>(this, QStringLiteral("BgMargin"));
    _mask = vx::find_node<QQuickItem>(this, QStringLiteral("TextureMask"));
    _footer = vx::find_node<QQuickItem>(this, QStringLiteral("FooterSpacer"));
    VxDeviceInfo* device = VxDeviceInfo::inst();
    _safe_connection = connect(device, &VxDeviceInfo::safe_offset_changed, this, &Home::_apply_insets);
    // The signal reports later changes only, so the current insets are applied by hand once.
    _apply_insets(device->safe_offset);
    if (_feed) {
        if (_list_header) _feed->header_view = _list_header;
        if (_footer) _feed->footer_view = _footer;
        emit _feed->settings_changed();
        connect(_feed, &VxFlowView::on_data_loaded, this, &Home::_on_data_loaded);
    }
    set_frame_enabled(true);
    // The warm-up instance only builds itself.
    if (!_is_live()) return;
    if (_list_header) _list_header->start();
    if (!VxModal::inst()->is_empty()) {
        _watch_dialogs();
        // Makes _dialog_chain() skip the check-in, because the home came up under a dialog that
        // was already open.
        _over_dialog = true;
    } else if (_feed) {
        _feed->setVisible(true);
    }
    if (device->is_pad && _feed) {
        _feed->set_columns(3);
        _feed->enable_even_distribution = true;
        emit _feed->settings_changed();
    }
    TaskManager::inst()->restore_rigging_tasks();
    _prewarm_later();
}

void Home::on_detach() {
    // _dialog_chain() reads this after its waits and ends without an offer when the home has left
    // the tree.
    _in_tree = false;
    if (_safe_connection) disconnect(_safe_connection);
    _safe_connection = {};
}

QCoro::Task<> Home::_prewarm_later() {
    QPointer<Home> self(this);
    co_await TaskInfo::sleep_for(PREWARM_DELAY);
    if (!self) co_return;
    MaxAdHandler::inst()->prewarm_reward_ad_prompt(this);
}

// With t = 24 and b = 34 the top margins become -24 and both the exclusion height and the footer
// 34 + 108 = 142. A missing key reads as 0.
void Home::_apply_insets(const QVariantMap& safe_offset) {
    const double t = safe_offset.value(QStringLiteral("t")).toDouble();
    const double b = safe_offset.value(QStringLiteral("b")).toDouble();
    // The backgrounds reach under the status bar; the feed keeps the tab bar's band free.
    if (_bg_margin) _bg_margin->setProperty("top_margin", -t);
    if (_mask) _mask->setProperty("top_margin", -t);
    if (_feed) {
        _feed->bottom_exclusion_height = b + TAB_BAR_BAND;
        emit _feed->settings_changed();
    }
    if (_footer) _footer->setImplicitHeight(b + TAB_BAR_BAND);
}

void Home::_watch_dialogs() {
    // Both on_ready() and _on_data_loaded() may ask for the watch; a second connection would run
    // the slot twice for one change.
    if (_dialog_connection) return;
    _dialog_connection = connect(VxModal::inst(), &VxModal::on_dialog_changed, this, &Home::_on_dialog_changed);
}

void Home::_on_dialog_changed() {
    if (!VxModal::inst()->is_empty()) return;
    disconnect(_dialog_connection);
    // The watch is one-shot; an empty handle lets _watch_dialogs() connect again later.
    _dialog_connection = {};
    if (_feed) _feed->setVisible(true);
    _dialog_chain();
}

void Home::_on_data_loaded(const QVariantMap&, bool load_more) {
    if (!load_more && _list_header) _list_header->on_list_loaded();
    // The start-up warm-up builds this view off screen: no chain for it.
    if (VxContext::inst()->needs_scene_preload() || !_is_live()) return;
    if (!VxModal::inst()->is_empty()) {
        if (_feed) _feed->setVisible(false);
        _watch_dialogs();
        return;
    }
    _dialog_chain();
}

QCoro::Task<> Home::_dialog_chain() {
    // Set before the first wait and cleared on the way out, so that data arriving or dialogs
    // closing meanwhile cannot start a second chain.
    if (_chain_running) co_return;
    _chain_running = true;
    QPointer<Home> self(this);
    bool shown = false;
    if (!_over_dialog) {
        shown = co_await AccountHandler::inst()->get_check_status(false);
        if (!self) co_return;
    }
    if (shown) {
        // Tested again after each signal, since another dialog may have opened before the
        // coroutine resumes.
        while (!VxModal::inst()->is_empty()) {
            co_await qCoro(VxModal::inst(), &VxModal::on_all_dialog_closed);
            if (!self) co_return;
            // Leaving the tree while waiting ends the chain without an offer.
            if (!_in_tree) {
                _chain_running = false;
                co_return;
            }
        }
    }
    co_await TaskInfo::sleep_for(OFFER_DELAY);
    if (!self) co_return;
    _chain_running = false;
    if (!_in_tree) co_return;
    MaxAdHandler::inst()->show_app_open_rewarded_ad_prompt();
    emit app_open_offered();
}

void Home::on_frame(double dt) {
    // Frame times add up until they pass TILT_INTERVAL, and the following frame does the update.
    // The speed limits therefore count per update, not per second.
    if (_accumulator <= TILT_INTERVAL) {
        _accumulator += dt;
        return;
    }
    _accumulator = 0;
    const QVector3D rate = Gyroscope::inst()->rotation_rate();
    _tilt = tilt_step(_tilt, rate.y(), gyroscope_sensitivity, gyroscope_max_speed, gyroscope_damping);
    CoverOffset::inst()->set_value(_tilt.offset);
}
