/*
 * Turns tab requests into calls on the tab view, keeps that view below the top safe area and masks
 * the page during its own animation. Requests from the bus go straight to the tab view, while a
 * page parameter waits for readiness and then for the slide to end. The connections to the bus,
 * the device info and the window are stored so that on_detach can drop them.
 */
#include "scenes/main/main.h"

#include "engine/vx_frame_clock.h"
#include "prefab/pay_handler.h"
#include "prefab/scene_preloader.h"
#include "scripts/vx_device_info.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/vx_tab_view/vx_tab_view.h"

#include <QCoroSignal>
#include <QQuickWindow>

Main::Main(QQuickItem* parent) : VxPageBase(parent) {}

Main::~Main() = default;

bool Main::is_mask_on() const { return _mask && _mask->isVisible(); }

void Main::on_attach() {
    VxPageBase::on_attach();
    _bus_connection = connect(VxUISignals::inst(), &VxUISignals::vx_change_main_tab, this, &Main::_on_change_main_tab);
}

void Main::on_detach() {
    VxPageBase::on_detach();
    disconnect(_bus_connection);
    disconnect(_safe_connection);
    disconnect(_window_w_connection);
    disconnect(_window_h_connection);
}

void Main::on_ready() {
    _tab_view = vx::find_node<VxTabView>(this, QStringLiteral("TabView"));
    _mask = vx::find_node<QQuickItem>(this, QStringLiteral("BtnMask"));
    _toggle_mask(false);
    // Both handlers are in place before the base on_ready runs, so an animation signal sent from
    // there on already moves the mask.
    connect(this, &VxPageBase::on_anim_start, this, [this](bool) { _toggle_mask(true); });
    connect(this, &VxPageBase::on_anim_finished, this, [this](bool) { _toggle_mask(false); });
    VxPageBase::on_ready();

    _device_info = VxDeviceInfo::inst();
    _safe_connection = connect(_device_info, &VxDeviceInfo::safe_offset_changed, this, [this](const QVariantMap&) {
        _update_margin();
    });
    if (QQuickWindow* w = window()) {
        auto refresh = [this] { _deferred_refresh(); };
        _window_w_connection = connect(w, &QWindow::widthChanged, this, refresh);
        _window_h_connection = connect(w, &QWindow::heightChanged, this, refresh);
    }
    _update_margin();
    _deferred_refresh();
    // The exchange empties _pending_index before the call, so a stored index is applied once.
    if (_pending_index) _change_index_after_slide(*std::exchange(_pending_index, std::nullopt));
    // Only the live main page asks the service; its warm-up instance does not.
    if (!ScenePreloader::is_warmup_instance(this)) PayHandler::inst()->get_wallet();
}

void Main::_toggle_mask(bool on) {
    if (_mask) _mask->setVisible(on);
}

void Main::_update_margin() {
    if (!_tab_view || !_device_info) return;
    _tab_view->setY(_device_info->safe_offset.value(QStringLiteral("t")).toDouble());
}

QCoro::Task<> Main::_deferred_refresh() {
    QPointer<Main> self(this);
    co_await VxFrameClock::inst().wait_frames(2);
    // Two frames have passed, so the page may have been destroyed or taken out of the tree.
    if (!self || !is_inside_tree()) co_return;
    if (_device_info) _device_info->refresh();
    _update_margin();
}

void Main::_on_change_main_tab(int index) {
    if (_tab_view) _tab_view->on_change_index(index);
}

void Main::set_params(const QVariantMap& params) {
    VxPageBase::set_params(params);
    if (!params.contains(QStringLiteral("index"))) return;
    const int index = params.value(QStringLiteral("index")).toInt();
    if (!is_ready()) {
        _pending_index = index;
        return;
    }
    _change_index_after_slide(index);
}

QCoro::Task<> Main::_change_index_after_slide(int index) {
    QPointer<Main> self(this);
    // Each call takes a new generation and gives way to later ones: if tabs 1 and 2 are requested
    // during one slide, the first call finds generation 2 instead of its own 1 and stops, so just
    // tab 2 is selected.
    const int generation = ++_index_generation;
    // is_playing is tested again after each finished signal, so a slide that follows at once is
    // waited for too.
    while (self && is_playing()) {
        co_await qCoro(this, &VxPageBase::on_anim_finished);
        if (!self) co_return;
    }
    if (!self || generation != _index_generation || !_tab_view) co_return;
    _tab_view->on_change_index(index);
}
