import QtQuick
import VxEngine
import Quorb

// The home tab: a soft glow behind the top bar, the bar itself, and the featured waterfall with
// its list header filling the rest down to the tab bar's band.
Home {
    id: home
    width: parent ? parent.width : 750
    height: parent ? parent.height : VxCanvas.height

    Rectangle {
        objectName: "BgMargin"
        property real top_margin: 0
        anchors.fill: parent
        anchors.topMargin: top_margin
        color: VxTheme.bg
    }
    Rectangle {
        objectName: "TextureMask"
        property real top_margin: 0
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors.topMargin: top_margin
        height: 420
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(0.42, 0.33, 0.96, 0.28) }
            GradientStop { position: 1.0; color: Qt.rgba(0.42, 0.33, 0.96, 0.0) }
        }
    }

    VxLayout {
        id: bar
        objectName: "HomeHeaderLayout"
        width: parent.width
        height: item ? item.implicitHeight : 104
        layout: "widgets/home/home_header"
        onItem_changed: if (item) item.objectName = "HomeHeader"
    }

    VxFlowView {
        objectName: "FlowFeed"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        visible: false
        list_type: VxConstants.HOME
        item_res: "widgets/home/featured_item"
        diff_signal_show: 600
        h_separation: 20
        v_separation: 20
        margin_top: 0
        margin_left: VxTheme.page_margin
        margin_right: VxTheme.page_margin
        margin_bottom: VxTheme.space_l
        nested_list_types: [VxConstants.HOME_GALLERY, VxConstants.HOME_RECOMMEND]
    }

    Item {
        objectName: "FooterSpacer"
        width: parent.width
        implicitHeight: 108
    }
}
