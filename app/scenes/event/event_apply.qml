import QtQuick
import VxEngine
import Quorb

// The entry form: the hint about an earlier entry, the e-mail and detail inputs the event asks
// for, one slot per event component, and the submit button in a bar at the bottom.
EventApply {
    id: page
    width: 750
    height: VxCanvas.height // the router sizes every page to the canvas
    page: 23 // EVENT_APPLY
    post_enter: true
    post_exit: true

    Rectangle {
        anchors.fill: parent
        color: VxTheme.bg
    }

    VxLayout {
        id: header
        objectName: "Header"
        width: parent.width
        z: 1
        layout: "widgets/common/vx_header"
        onItem_changed: {
            if (!item) return
            item.title = "LOC_EVENT_APPLY"
            item.margin_top = true
            item.page = 23
        }
    }

    VXScrollContainer {
        id: scroll
        objectName: "Content"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: bar.visible ? bar.top : parent.bottom }
        visible: false
        max_offset: Math.max(top_slider_height, body.implicitHeight - bottom_slider_height - height)

        Column {
            id: body
            width: scroll.width
            Item { width: 1; height: scroll.top_slider_height }
            Column {
                x: VxTheme.page_margin
                width: parent.width - 2 * VxTheme.page_margin
                topPadding: VxTheme.space_m
                bottomPadding: VxTheme.space_xl
                spacing: VxTheme.space_l

                Rectangle {
                    objectName: "ApplyHint"
                    width: parent.width
                    height: hint_label.implicitHeight + 2 * VxTheme.space_s
                    radius: VxTheme.radius
                    color: VxTheme.accent_soft
                    visible: false
                    VxLabel {
                        id: hint_label
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                        anchors.leftMargin: VxTheme.space_m
                        anchors.rightMargin: VxTheme.space_m
                        wrap: true
                        text: "LOC_EVENT_APPLY_HINT"
                        font_size: VxTheme.font_small
                        color: VxTheme.text
                    }
                }

                Column {
                    objectName: "EmailWrapper"
                    width: parent.width
                    spacing: VxTheme.space_s
                    visible: false
                    VxLabel { text: "LOC_CONTESTANT_EMAIL"; font_size: VxTheme.font_body; bold: true; color: VxTheme.text }
                    Rectangle {
                        width: parent.width
                        height: 96
                        radius: VxTheme.radius
                        color: VxTheme.bg_overlay
                        VxInput {
                            objectName: "InputEmail"
                            anchors.fill: parent
                            anchors.margins: VxTheme.space_s
                            font_size: VxTheme.font_body
                            placeholder_text: qsTrId("LOC_CONTESTANT_EMAIL_HINT")
                        }
                    }
                }

                Column {
                    objectName: "DetailWrapper"
                    width: parent.width
                    spacing: VxTheme.space_s
                    visible: false
                    VxLabel { text: "LOC_WORK_INFO"; font_size: VxTheme.font_body; bold: true; color: VxTheme.text }
                    Rectangle {
                        width: parent.width
                        height: 220
                        radius: VxTheme.radius
                        color: VxTheme.bg_overlay
                        VxInput {
                            objectName: "InputDetail"
                            anchors.fill: parent
                            anchors.margins: VxTheme.space_s
                            font_size: VxTheme.font_body
                            placeholder_text: qsTrId("LOC_WORK_INFO_HINT")
                        }
                    }
                }

                Column {
                    objectName: "ComponentsRoot"
                    width: parent.width
                    spacing: VxTheme.space_l
                }
            }
            Item { width: 1; height: scroll.bottom_slider_height }
        }
    }

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: VxTheme.button_height + 2 * VxTheme.space_m + safe.margin_bottom
        color: VxTheme.bg_raised
        visible: scroll.visible && submit.visible
        Rectangle { width: parent.width; height: 2; color: VxTheme.divider }
        VxSafeArea {
            id: safe
            anchors.fill: parent
            ingore_t: true
            Item {
                VxButton {
                    id: submit
                    objectName: "BtnSubmit"
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                    anchors.leftMargin: VxTheme.page_margin
                    anchors.rightMargin: VxTheme.page_margin
                    height: VxTheme.button_height
                    btn_size: VxBtnConstants.LARGE
                    btn_color: VxBtnConstants.COLORFUL
                    content: "LOC_EVENT_APPLY"
                    font_size: VxTheme.font_button
                    btn_name: "event_apply_btn_submit"
                    page: 23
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
