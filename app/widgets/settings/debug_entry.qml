import QtQuick
import VxEngine
import Quorb

// The debug page: the developer test rows under a header.
DebugEntryPage {
    width: 750
    height: VxCanvas.height // the router sizes every page to the canvas
    page: 24 // DEBUG_ENTRY

    Rectangle {
        anchors.fill: parent
        color: VxTheme.bg
    }

    VxLayout {
        id: header
        width: parent.width
        layout: "widgets/common/vx_header"
        onItem_changed: {
            if (!item) return
            item.title = "LOC_DEBUG_TITLE"
            item.margin_top = true
        }
    }

    Column {
        anchors.top: header.bottom
        anchors.topMargin: VxTheme.space_m
        width: parent.width

        SettingItem {
            objectName: "BtnTestRewardedAd"
            width: parent.width
            height: 112
            type: SettingItem.TEST_REWARDED_AD
            content: "LOC_DEBUG_TEST_REWARDED_AD"
            btn_name: "btn_debug_test_rewarded_ad"
        }
        SettingItem {
            objectName: "BtnMediationDebugger"
            width: parent.width
            height: 112
            type: SettingItem.MEDIATION_DEBUGGER
            content: "LOC_DEBUG_MEDIATION_DEBUGGER"
            btn_name: "btn_debug_mediation_debugger"
        }
        SettingItem {
            objectName: "BtnTestTiktokAdRevenue"
            width: parent.width
            height: 112
            type: SettingItem.TEST_TIKTOK_AD_REVENUE
            content: "LOC_DEBUG_TEST_TIKTOK_AD_REVENUE"
            btn_name: "btn_debug_test_tiktok_ad_revenue"
        }
        SettingItem {
            objectName: "BtnTestTiktokParams"
            width: parent.width
            height: 112
            type: SettingItem.TEST_TIKTOK_PARAMS
            content: "LOC_DEBUG_TEST_TIKTOK_PARAMS"
            btn_name: "btn_debug_test_tiktok_params"
            show_line: false
        }
    }
}
