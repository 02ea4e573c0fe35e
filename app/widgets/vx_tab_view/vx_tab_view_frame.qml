import QtQuick
import Quorb

// The tab view's own nodes, built when the page's layout gives none: the area of the tabs'
// views (it fills the tab view, so lists scroll under the bar) and the bar at the bottom,
// which keeps clear of the bottom safe-area margin.
Item {
    anchors.fill: parent

    Item {
        objectName: "PageWrapper"
        anchors.fill: parent
    }

    Item {
        id: bottom
        objectName: "BottomWrapper"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 112 + safe.margin_bottom

        Rectangle {
            objectName: "TextureBg"
            // Off on Android, where the bar's translucent look costs too much.
            property bool material_enabled: true
            anchors.fill: parent
            color: material_enabled ? Qt.rgba(VxTheme.bg_raised.r, VxTheme.bg_raised.g, VxTheme.bg_raised.b, 0.94)
                                    : VxTheme.bg_raised
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 1
                color: VxTheme.divider
            }
        }

        VxSafeArea {
            id: safe
            anchors.fill: parent
            ingore_t: true

            Item { objectName: "TabBarWrapper" }
        }
    }
}
