#pragma once

#include "widgets/common/vx_page_base.h"

#include <QtQml/qqmlregistration.h>

// The debug page (reached through the settings page's hidden gesture): the developer test rows,
// each shown only where it can work. The rewarded-ad test where rewarded ads are offered
// (Android), the mediation debugger on iOS and Android, the two analytics tests on Android.
//
// Nodes: `BtnTestRewardedAd`, `BtnMediationDebugger`, `BtnTestTiktokAdRevenue`,
// `BtnTestTiktokParams` (SettingItem rows of those types).
class DebugEntryPage : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DebugEntryPage(QQuickItem* parent = nullptr);

    void on_ready() override;
};
