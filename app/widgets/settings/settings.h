#pragma once

#include "widgets/common/vx_page_base.h"
#include "widgets/settings/debug_gesture_detector.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class VxHeader;
class VxLabel;

// The settings page: its rows (placed by its layout, each a SettingItem running its own action)
// and the version label. It is shown in place by the page that holds it (the mine tab), not by
// the router: `show_in_place` and its back button's `hide_in_place`. The version label feeds its
// presses and releases (touch, or the left mouse button) to the hidden gesture that opens the
// debug page, and lets them through to the page.
//
// Nodes: the header `Header`, the version label `LabelVersion`.
class Settings : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT
    // The band at the foot the host keeps clear (its tab bar and the safe area).
    Q_PROPERTY(qreal bottom_inset MEMBER bottom_inset NOTIFY bottom_inset_changed)

public:
    explicit Settings(QQuickItem* parent = nullptr);

    qreal bottom_inset = 0;

    // "iOS and macOS: the iOS version; Android: the Android version; elsewhere the project's".
    static QString version_text();

    Q_INVOKABLE void show_in_place();
    Q_INVOKABLE void hide_in_place();
    DebugGestureDetector& gesture() { return _gesture; }

    void on_ready() override;
    bool on_input(const VxInputEvent& event) override;

signals:
    void hidden_in_place();
    void bottom_inset_changed();

private:
    QPointer<VxHeader> _header;
    QPointer<VxLabel> _version;
    DebugGestureDetector _gesture;
};
