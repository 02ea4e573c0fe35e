import QtQuick
import VxEngine
import Quorb

// The main page: the bottom tab bar with its views. Index 3 is the user's own area.
Main {
    id: page
    width: 750
    height: VxCanvas.height // the router sizes every page to the canvas

    Rectangle {
        anchors.fill: parent
        color: VxTheme.bg
    }

    VxTabView {
        objectName: "TabView"
        width: parent.width
        height: parent.height - y
        default_index: 0

        list: [
            VxTabInfo {
                name: "home"
                page: "widgets/home/home"
                page_type: VxTabInfo.DEFAULT
                tab_item_info: VxTabItemInfo {
                    content: "LOC_TAB_HOME"
                    icon: "assets/icons/tab_home.svg"
                    icon_active: "assets/icons/tab_home_active.svg"
                    anim_type: 2
                }
            },
            VxTabInfo {
                name: "edit"
                page: "widgets/edit/edit"
                page_type: VxTabInfo.DEFAULT
                tab_item_info: VxTabItemInfo {
                    content: "LOC_TAB_EDIT"
                    icon: "assets/icons/tab_edit.svg"
                    icon_active: "assets/icons/tab_edit_active.svg"
                    anim_type: 2
                }
            },
            VxTabInfo {
                name: "create"
                page: "scenes/create/new_create"
                page_type: VxTabInfo.PAGE
                tab_item_info: VxTabItemInfo {
                    content: "LOC_TAB_CREATE"
                    icon: "assets/icons/tab_create.svg"
                    icon_active: "assets/icons/tab_create.svg"
                    anim_type: 0
                }
            },
            VxTabInfo {
                name: "mine"
                page: "widgets/mine/mine"
                page_type: VxTabInfo.DEFAULT
                tab_item_info: VxTabItemInfo {
                    content: "LOC_TAB_MINE"
                    icon: "assets/icons/tab_mine.svg"
                    icon_active: "assets/icons/tab_mine_active.svg"
                    anim_type: 2
                }
            }
        ]

        VxLayout {
            anchors.fill: parent
            layout: "widgets/vx_tab_view/vx_tab_view_frame"
        }
    }

    // Stops every touch on the page while the page itself slides.
    VxAbstractButton {
        objectName: "BtnMask"
        anchors.fill: parent
        z: 100
        visible: false
    }
}
