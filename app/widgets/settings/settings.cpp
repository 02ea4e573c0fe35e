/*
 * Shows the app version, lets the host show and hide the page in place, and watches the version
 * label for the hidden gesture. on_ready finds the nodes, writes the version and points the
 * header's back button at hide_in_place. on_input turns mouse and touch positions into label
 * coordinates and feeds them to the gesture detector; when it reports the gesture complete, the
 * debug page is pushed.
 */
#include "widgets/settings/settings.h"

#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/env.h"
#include "scripts/utils/util_time.h"
#include "widgets/common/vx_header.h"
#include "widgets/common/vx_label.h"
#include "widgets/vx_button/vx_bg_button.h"

#ifndef QUORB_APP_VERSION
#define QUORB_APP_VERSION "0.0.0"
#endif

Settings::Settings(QQuickItem* parent) : VxPageBase(parent) {
    // Shown in place by its host: it never waits parked beside the window.
    set_default_show(true);
    set_input_enabled(true);
}

QString Settings::version_text() {
    switch (Env::PLATFORM) {
    case DevicePlatform::IOS:
    case DevicePlatform::MAC: return Env::IOS_VERSION;
    case DevicePlatform::ANDROID: return Env::ANDROID_VERSION;
    default: return QStringLiteral(QUORB_APP_VERSION);
    }
}

void Settings::on_ready() {
    VxPageBase::on_ready();
    _header = vx::find_node<VxHeader>(this, QStringLiteral("Header"));
    _version = vx::find_node<VxLabel>(this, QStringLiteral("LabelVersion"));
    if (_version) _version->set_text(QStringLiteral("%1 %2").arg(qtTrId("LOC_VERSION_NUMBER"), version_text()));
    if (_header) {
        // The back button hides the page in place; there is no routed page to pop.
        if (auto* front = vx::find_node<VxAbstractButton>(_header, QStringLiteral("BtnBackFront"))) {
            // The header's own back handler comes off first, or one tap would run it as well as
            // hide the page.
            disconnect(front, &VxAbstractButton::pressed, _header, &VxHeader::_on_back);
            connect(front, &VxAbstractButton::pressed, this, &Settings::hide_in_place);
        }
    }
}

void Settings::show_in_place() {
    setVisible(true);
    set_processing_enabled(true);
}

void Settings::hide_in_place() {
    setVisible(false);
    set_processing_enabled(false);
    // The signal goes out last, so a listener finds the page already hidden.
    emit hidden_in_place();
}

bool Settings::on_input(const VxInputEvent& event) {
    if (!_version || !isVisible()) return false;
    const bool press = event.type == VxInputEvent::Press;
    const bool release = event.type == VxInputEvent::Release;
    if (!press && !release) return false;
    if (event.is_mouse() && event.button != Qt::LeftButton) return false;
    const QPointF at = _version->mapFromScene(event.scene_position);
    if (press) {
        // Only a press on the label starts the gesture, but a release anywhere is passed on: the
        // detector then ends its press, and a release too far from it counts for nothing.
        if (_version->contains(at)) _gesture.press(UtilTime::get_current_tick(), at);
        return false;
    }
    if (_gesture.release(UtilTime::get_current_tick(), at)) VxRoute::inst()->push(PageContants::DEBUG_ENTRY);
    // The label lets every event through to the page.
    return false;
}
