/*
 * Edits the generation settings directly in the record that TaskManager holds, so a change counts
 * at once and there is nothing to apply or cancel. on_ready() builds the view from the default
 * limits, and _load_limits() builds it again when cached or downloaded limits are at hand, so
 * _build_view() must bear being repeated. Setting up the controls can run the same handlers as the
 * user's input, and these write to the shared record; the order of steps and the saved copies
 * exist to keep the user's values through a rebuild. Leaving the page saves the context and
 * announces the change.
 */
#include "widgets/task/task_setting.h"

#include "engine/vx_layout_loader.h"
#include "prefab/report_handler.h"
#include "prefab/scene_preloader.h"
#include "scripts/data/vx_constants.h"
#include "scripts/env.h"
#include "scripts/manager/task_manager.h"
#include "scripts/network/cdn_network.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/account/credit_view.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/common/vx_label.h"
#include "widgets/switch_button/switch_button.h"
#include "widgets/vx_button/btn_model_version.h"
#include "widgets/vx_button/radio_group.h"

#include <QJsonDocument>
#include <cmath>

namespace {

QVariantMap range(int min, int max) { return {{QStringLiteral("min"), min}, {QStringLiteral("max"), max}}; }

TaskSettingsInfo& settings() { return TaskManager::inst()->task_setting; }

} // namespace

// The constructor takes these, so the first view has complete ranges without waiting for the
// network.
QVariantMap TaskSetting::default_limits() {
    return {{QStringLiteral("face_limit"), range(500, 1500000)},
            {QStringLiteral("texture_size"), QVariantList{512, 1024, 2048}},
            {QStringLiteral("z8_face_limit"), range(48, 20000)}};
}

// The Z8 range is replaced on every platform, the general one only on iOS and Android; elsewhere
// the given face_limit stays. On Android a downloaded maximum of 1500000 becomes 1000000.
QVariantMap TaskSetting::apply_overrides(QVariantMap limits, int platform) {
    limits.insert(QStringLiteral("z8_face_limit"), range(48, 20000));
    if (platform == int(DevicePlatform::IOS))
        limits.insert(QStringLiteral("face_limit"), range(500, 1500000));
    else if (platform == int(DevicePlatform::ANDROID))
        limits.insert(QStringLiteral("face_limit"), range(500, 1000000));
    return limits;
}

TaskSetting::TaskSetting(QQuickItem* parent) : VxPageBase(parent), _limits(default_limits()) {}

TaskSetting::~TaskSetting() = default;

// Stands in only when the face_limit entry has no maximum of its own.
int TaskSetting::_max_faces_default() const {
    if (Env::PLATFORM == DevicePlatform::IOS) return 1500000;
    if (Env::PLATFORM == DevicePlatform::ANDROID) return 1000000;
    return 150000;
}

void TaskSetting::on_ready() {
    VxPageBase::on_ready();
    _model_wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("ModelWrapper"));
    _slider = vx::find_node<QQuickItem>(this, QStringLiteral("SliderFaces"));
    _label_faces = vx::find_node<VxLabel>(this, QStringLiteral("LabelFaces"));
    _pbr_wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("PBRWrapper"));
    _btn_pbr = vx::find_node<SwitchButton>(this, QStringLiteral("BtnPbr"));
    _setting_wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("SettingWrapper"));
    _btn_hd = vx::find_node<SwitchButton>(this, QStringLiteral("BtnHDTexture"));
    _price_hd = vx::find_node<CreditView>(this, QStringLiteral("PriceHD"));
    _btn_ultra = vx::find_node<SwitchButton>(this, QStringLiteral("BtnUltra"));
    _price_ultra = vx::find_node<CreditView>(this, QStringLiteral("PriceUltra"));
    _sizes = vx::find_node<RadioGroup>(this, QStringLiteral("TextureSizeGroup"));
    _size_wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("TextureSizeWrapper"));

    // Every change of the value, by the user or by the page, reaches the slider handler.
    if (_slider) connect(_slider, SIGNAL(valueChanged()), this, SLOT(_on_slider_changed()));
    // _build_view() mutes this handler while it sets the switch, then calls _on_hd() itself.
    if (_btn_hd) connect(_btn_hd, &VxAbstractButton::toggled, this, [this](bool on) {
            if (!_quiet_hd) _on_hd(on);
        });
    if (_btn_pbr) connect(_btn_pbr, &VxAbstractButton::toggled, this, &TaskSetting::_on_pbr);
    if (_btn_ultra) connect(_btn_ultra, &VxAbstractButton::toggled, this, &TaskSetting::_on_ultra);
    // The group is made once, before the first _build_view(), and each rebuild puts its new cards
    // into it. Forbidding unpress means a second press on the chosen card cannot leave the page
    // without a version.
    _model_group = new VxButtonGroup(this);
    _model_group->set_allow_unpress(false);
    connect(_model_group, &VxButtonGroup::pressed, this, [this](VxAbstractButton* button) {
        _on_model_pressed(qobject_cast<BtnModelVersion*>(button));
    });

    // The view is built from the defaults first, so the page is usable while the limits are still
    // loading.
    _build_view();
    _load_limits();
}

// Runs without a pause up to the co_await, so cached limits are in the view before on_ready()
// returns. A failed or empty reply leaves the limits as they are and the cache empty, so a later
// page asks again.
QCoro::Task<> TaskSetting::_load_limits() {
    TaskManager* manager = TaskManager::inst();
    if (!manager->task_setting_config.isEmpty()) {
        _limits = manager->task_setting_config;
        _build_view();
        co_return;
    }
    // An instance made for warming up may use the cache but sends no request.
    if (ScenePreloader::is_warmup_instance(this)) co_return;
    // The page can be closed while the reply is on its way, so it is checked before any member is
    // touched.
    QPointer<TaskSetting> self(this);
    const VxResponse res = co_await CDNNetwork::get_cnd_data(CDNNetwork::CDNType::TASK_SETTING);
    if (!self || !res.success) co_return;
    const QJsonObject task_setting = res.json()
                                         .value(QStringLiteral("data")).toObject()
                                         .value(QStringLiteral("config")).toObject()
                                         .value(QStringLiteral("task_setting")).toObject();
    if (task_setting.isEmpty()) co_return;
    // The overrides are applied before the limits are cached, which is why the cached branch above
    // can use them as they stand.
    _limits = apply_overrides(task_setting.toVariantMap(), int(Env::PLATFORM));
    // A deep copy: QVariantMap values are copied, so later edits of the page's copy stay here.
    TaskManager::inst()->task_setting_config = _limits;
    _build_view();
}

// Rebuilds every control from the limits and the shared record. The steps depend on their order:
// the cards come before the fit to the version, and the size is restored after it, because both
// the rebuilt size choice and its default selection can overwrite the stored size.
void TaskSetting::_build_view() {
    TaskSettingsInfo& s = settings();
    // The saved size is read before the choice is rebuilt (rebuilding selects an option).
    if (s.texture_size <= 0) s.texture_size = 2048;
    const int saved_size = s.texture_size;

    // 1. The offered sizes; the third one first.
    const QVariantList sizes = _limits.value(QStringLiteral("texture_size")).toList();
    if (_sizes) {
        // Comparing with the remembered group connects the handler once per group: a rebuild that
        // keeps the group does not connect it a second time.
        _sizes->set_data(sizes);
        // The group is new whenever the options are rebuilt.
        if (VxButtonGroup* group = _sizes->group(); group && group != _size_group) {
            _size_group = group;
            connect(group, &VxButtonGroup::pressed, this, [this](VxAbstractButton* button) {
                if (button) _on_size(button->property(RadioGroup::DATA_PROPERTY));
            });
        }
        _sizes->toggle_disable(false);
        _sizes->change_active_index(2);
    }
    // 2. The slider's range for every version but Z8.
    if (_slider && _limits.contains(QStringLiteral("face_limit"))) {
        const QVariantMap faces = _limits.value(QStringLiteral("face_limit")).toMap();
        _slider->setProperty("to", faces.value(QStringLiteral("max"), _max_faces_default()).toDouble());
        _slider->setProperty("from", faces.value(QStringLiteral("min"), 3000).toDouble());
    }
    // 3. The extra costs of HD texture and ultra geometry.
    TaskManager* manager = TaskManager::inst();
    const QString category = QStringLiteral("text_to_model");
    // The switches show what they add, not the full price: with a base of 20 and an HD price of
    // 30, the HD view shows 10. The ultra difference is shown without its sign.
    const int base = manager->get_price(QStringLiteral("task"), category);
    if (_price_hd) _price_hd->set_price(manager->get_price(QStringLiteral("task_hd"), category) - base);
    if (_price_ultra) _price_ultra->set_price(std::abs(manager->get_price(QStringLiteral("task_ultra"), category) - base));
    // 4., 5.
    if (_setting_wrapper) _setting_wrapper->setOpacity(1.0);
    // Zero counts as not chosen yet. Z8 has a face count of its own, so changing to it and back
    // keeps both numbers.
    if (s.face_limit == 0) s.face_limit = 50000;
    if (s.z8_face_limit == 0) s.z8_face_limit = 5000;
    // 6. One card per model version.
    if (_model_wrapper) {
        // Without this a rebuild would add a second set of cards. childItems() returns a list by
        // value, so freeing children does not disturb the loop.
        for (QQuickItem* child : _model_wrapper->childItems()) vx::free_node(child);
        VxLayoutLoader& loader = VxLayoutLoader::of(qmlEngine(this));
        for (const QVariant& entry : VxConstants::ModelVersionList) {
            const QVariantMap row = entry.toMap();
            auto* card = qobject_cast<BtnModelVersion*>(
                loader.instantiate(QStringLiteral("widgets/task/btn_model_version"), {}, false));
            if (!card) continue;
            card->setParent(this);
            card->set_toggle_mode(true);
            card->set_button_group(_model_group);
            card->set_data(row);
            vx::add_child(_model_wrapper, card);
            vx::ready_tree(card);
            if (row.value(QStringLiteral("model_version")).toString() == s.model_version)
                card->set_button_pressed(true);
        }
    }
    // 7.
    _fit_to_version();
    // 8.
    if (_btn_pbr) _btn_pbr->set_button_pressed(s.pbr);
    if (_btn_ultra) _btn_ultra->set_button_pressed(s.is_ultra);
    // Coloured directly, so the price is right whether or not the switch above reports a toggle.
    _price_colors(_price_ultra, s.is_ultra);
    // 9. The saved size, or the last one offered.
    s.texture_size = saved_size;
    if (_sizes && !sizes.isEmpty()) {
        // A size no longer offered falls back to the last option. With 512, 1024 and 2048 on
        // offer, a saved 1024 selects index 1, while a saved 4096 selects index 2 and 2048 is
        // stored.
        int index = int(sizes.size()) - 1;
        for (int i = 0; i < sizes.size(); ++i) {
            if (int(std::lround(sizes[i].toDouble())) == saved_size) {
                index = i;
                break;
            }
        }
        // Selected while enabled; the HD handler below disables the choice again when it must.
        _sizes->toggle_disable(false);
        _sizes->change_active_index(index);
        s.texture_size = int(std::lround(sizes[index].toDouble()));
    }
    // 10. The HD switch, and its handler once.
    if (_btn_hd) {
        // Muted here and followed by a direct call, so _on_hd() runs exactly once even when the
        // switch already had this state.
        _quiet_hd = true;
        _btn_hd->set_button_pressed(s.hd_texture);
        _quiet_hd = false;
    }
    _on_hd(s.hd_texture);
}

// Fits the slider and the switches to the stored model version. The version has to be in the
// record before the call, because moving the slider runs _on_slider(), which picks the field to
// write by that version.
void TaskSetting::_fit_to_version() {
    TaskSettingsInfo& s = settings();
    const bool z8 = s.model_version == Z8;
    if (z8) {
        const QVariantMap r = _limits.value(QStringLiteral("z8_face_limit")).toMap();
        if (s.z8_face_limit == 0) s.z8_face_limit = 5000;
        _set_slider(r.value(QStringLiteral("min"), 48).toDouble(), r.value(QStringLiteral("max"), 20000).toDouble(), 1,
                    s.z8_face_limit);
    } else {
        if (s.face_limit == 0) s.face_limit = 50000;
        double from = _slider ? _slider->property("from").toDouble() : 0;
        double to = _slider ? _slider->property("to").toDouble() : 0;
        if (_limits.contains(QStringLiteral("face_limit"))) {
            const QVariantMap r = _limits.value(QStringLiteral("face_limit")).toMap();
            to = r.value(QStringLiteral("max"), _max_faces_default()).toDouble();
            from = r.value(QStringLiteral("min"), 3000).toDouble();
        }
        // The general range moves in steps of 100 faces, the much smaller Z8 range in steps of 1.
        _set_slider(from, to, 100, s.face_limit);
    }
    // For Z8 only the controls are locked. The stored HD, ultra and size values are left alone
    // here and apply again with another version. The size wrapper is visible exactly when the size
    // choice itself is hidden.
    if (z8) {
        if (_sizes) {
            _sizes->toggle_disable(true);
            _sizes->setVisible(false);
        }
        if (_size_wrapper) _size_wrapper->setVisible(true);
        if (_btn_pbr) _btn_pbr->set_disabled(true);
        if (_pbr_wrapper) _pbr_wrapper->setOpacity(0.4);
        if (_btn_ultra) _btn_ultra->set_disabled(true);
        if (_btn_hd) _btn_hd->set_disabled(true);
        if (_setting_wrapper) _setting_wrapper->setOpacity(0.4);
    } else {
        if (_btn_pbr) _btn_pbr->set_disabled(false);
        if (_pbr_wrapper) _pbr_wrapper->setOpacity(1.0);
        if (_btn_ultra) _btn_ultra->set_disabled(false);
        if (_btn_hd) _btn_hd->set_disabled(false);
        if (_size_wrapper) _size_wrapper->setVisible(false);
        if (_sizes) {
            _sizes->setVisible(true);
            // Leaving Z8 must not unlock the sizes while HD texture is on.
            _sizes->toggle_disable(s.hd_texture);
        }
        if (_setting_wrapper) _setting_wrapper->setOpacity(1.0);
    }
}

// The target arrives by value, which matters because changing the range can already overwrite the
// stored count. Going from 50000 faces to Z8 with 5000 saved, the new maximum clamps the slider to
// 20000 and the handler stores that; setting the value then brings back 5000.
void TaskSetting::_set_slider(double from, double to, double step, double value) {
    if (!_slider) return;
    _slider->setProperty("stepSize", step);
    // In this order; the slider clamps the value, and every change reaches the slider handler.
    _slider->setProperty("from", from);
    _slider->setProperty("to", to);
    _slider->setProperty("value", value);
    // Read back from the slider to show the clamped number, and set here because an unchanged
    // value fires no handler.
    if (_label_faces) _label_faces->set_text(QString::number(std::lround(_slider->property("value").toDouble())));
}

// Takes no argument because on_ready() connects it by name: the slider is held as a plain
// QQuickItem, so the value has to be read through the property system.
void TaskSetting::_on_slider_changed() {
    if (_slider) _on_slider(_slider->property("value").toDouble());
}

void TaskSetting::_on_slider(double value) {
    const int faces = int(std::lround(value));
    if (_label_faces) _label_faces->set_text(QString::number(faces));
    TaskSettingsInfo& s = settings();
    if (s.model_version == Z8)
        s.z8_face_limit = faces;
    else
        s.face_limit = faces;
    ReportHandler::inst()->event_by_name(ReportHandler::SLIDE, QStringLiteral("face_limit"),
                                         {{QStringLiteral("faces"), faces}});
}

void TaskSetting::_on_model_pressed(BtnModelVersion* button) {
    if (!button) return;
    const QString version = button->data().value(QStringLiteral("model_version")).toString();
    TaskSettingsInfo& s = settings();
    // The card of the stored version changes nothing, so the press that _build_view() makes on a
    // rebuilt card cannot reset the PBR switch.
    if (version == s.model_version) return;
    // Each change of version sets PBR anew, whatever the user had chosen: off for the two versions
    // named here, on for the others. It comes before the fit, which disables the switch for Z8.
    if (_btn_pbr) {
        const bool pbr_off = version == QLatin1String("v2.5-20250123") || version == Z8;
        _btn_pbr->set_button_pressed(!pbr_off);
    }
    // Stored before the fit, so that slider changes made there land in the new version's face
    // count.
    s.model_version = version;
    _fit_to_version();
}

void TaskSetting::_on_hd(bool on) {
    settings().hd_texture = on;
    _price_colors(_price_hd, on);
    // The Z8 test is needed because _build_view() enables the sizes and then calls this last; with
    // HD off the choice would otherwise stay open for Z8.
    if (_sizes) _sizes->toggle_disable(on || settings().model_version == Z8);
    QVariantMap args;
    VxBtnBase::post_switch(QStringLiteral("btn_hd_texture"), args, on);
}

void TaskSetting::_on_pbr(bool on) {
    settings().pbr = on;
    QVariantMap args;
    VxBtnBase::post_switch(QStringLiteral("btn_pbr"), args, on);
}

void TaskSetting::_on_ultra(bool on) {
    settings().is_ultra = on;
    _price_colors(_price_ultra, on);
}

// Can also run for the selections _build_view() makes, which is why that method puts the saved
// size back afterwards.
void TaskSetting::_on_size(const QVariant& size) {
    settings().texture_size = int(std::lround(size.toDouble()));
}

void TaskSetting::_price_colors(CreditView* view, bool on) {
    if (!view) return;
    view->set_coin_color(on ? PRICE_ON_COIN : PRICE_OFF);
    view->set_label_color(on ? PRICE_ON_TEXT : PRICE_OFF);
}

// The handlers change the record only in memory, and this is where it is saved, before listeners
// are told. A warm-up instance does neither.
void TaskSetting::on_detach() {
    VxPageBase::on_detach();
    if (ScenePreloader::is_warmup_instance(this)) return;
    VxContext::inst()->save();
    emit VxUISignals::inst()->vx_task_setting_changed();
}
