import QtQuick
import VxEngine
import Quorb

// An event's page: the cover at the top (moved, scaled and darkened by the page as the
// description scrolls over it), the header over it, the description in a scrolling panel, and
// the registration button in a bar at the bottom.
EventDetail {
    id: page
    width: 750
    height: VxCanvas.height // the router sizes every page to the canvas
    page: 22 // EVENT_DETAIL
    post_enter: true
    post_exit: true

    readonly property int cover_height: 500

    Rectangle {
        anchors.fill: parent
        color: VxTheme.bg
    }

    Item {
        objectName: "CoverWrapper"
        width: parent.width
        height: page.cover_height

        Rectangle {
            anchors.fill: parent
            color: VxTheme.bg_raised
        }
        VxTexture {
            objectName: "TextureCover"
            anchors.fill: parent
            fill_mode: VxTexture.CROP
        }
        // The cover runs into the page below it.
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 180
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(VxTheme.bg.r, VxTheme.bg.g, VxTheme.bg.b, 0) }
                GradientStop { position: 1.0; color: VxTheme.bg }
            }
        }
        Rectangle {
            objectName: "CoverShade"
            anchors.fill: parent
            color: "black"
            opacity: 0
        }
    }

    VXScrollContainer {
        id: scroll
        objectName: "ScrollContent"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: actions.visible ? actions.top : parent.bottom }
        max_offset: Math.max(top_slider_height, body.implicitHeight - bottom_slider_height - height)

        Column {
            id: body
            width: scroll.width
            Item { width: 1; height: scroll.top_slider_height }
            // The cover shows through above the panel.
            Item { width: 1; height: page.cover_height - 64 }
            Rectangle {
                width: parent.width
                height: Math.max(panel.implicitHeight + 2 * VxTheme.space_l, scroll.height - page.cover_height + 64)
                radius: VxTheme.radius_large
                color: VxTheme.bg
                Column {
                    id: panel
                    x: VxTheme.page_margin
                    y: VxTheme.space_l
                    width: parent.width - 2 * VxTheme.page_margin
                    VxRichContent {
                        objectName: "RichContent"
                        width: parent.width
                        spacing: VxTheme.space_m
                    }
                }
            }
            Item { width: 1; height: scroll.bottom_slider_height }
        }
    }

    // A scrim that keeps the header's icons readable over the cover.
    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: header.height + 40
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(0, 0, 0, 0.45) }
            GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0) }
        }
    }
    // The header's own background, shown with its title once the cover has scrolled away.
    Rectangle {
        objectName: "HeaderBg"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: header.height
        color: VxTheme.bg
        opacity: 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 2; color: VxTheme.divider }
    }
    VxLayout {
        id: header
        objectName: "Header"
        width: parent.width
        layout: "widgets/common/vx_header"
        onItem_changed: {
            if (!item) return
            item.margin_top = true
            item.show_line = false
            item.page = 22
        }
    }

    Rectangle {
        id: actions
        objectName: "Actions"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: VxTheme.button_height + 2 * VxTheme.space_m + safe.margin_bottom
        color: VxTheme.bg_raised
        visible: false
        Rectangle { width: parent.width; height: 2; color: VxTheme.divider }

        VxSafeArea {
            id: safe
            anchors.fill: parent
            ingore_t: true
            Item {
            VxButton {
                objectName: "BtnRegister"
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                anchors.leftMargin: VxTheme.page_margin
                anchors.rightMargin: VxTheme.page_margin
                height: VxTheme.button_height
                btn_size: VxBtnConstants.LARGE
                btn_color: VxBtnConstants.COLORFUL
                content: "LOC_EVENT_APPLY"
                font_size: VxTheme.font_button
                btn_name: "event_detail_btn_register"
                page: 22
            }
            }
        }
    }

    VXLoading {
        objectName: "Loading"
        anchors.centerIn: parent
        width: 72
        height: 72
    }

    VxLayout {
        objectName: "NetErr"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        layout: "widgets/common/vx_net_err"
        visible: false
    }
}
