import QtQuick
import Quorb

// The text-input dialog: a raised card with a title, a multi-line input and a confirm button.
DialogInput {
    id: dialog
    anim_node: panel
    anim_type: VxDialogBase.CENTER_EXPAND

    // The dim covers the whole window, the sides beside the canvas included.
    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: -VxCanvas.side
        anchors.rightMargin: -VxCanvas.side
        color: VxTheme.scrim
        opacity: dialog.backdrop_opacity
    }

    Item {
        id: panel
        property real progress: 0
        property point origin_pos
        property int dialog_type: 0
        x: VxTheme.page_margin
        width: parent.width - 2 * VxTheme.page_margin
        height: column.height + 2 * VxTheme.space_xl
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -parent.height / 8
        opacity: progress
        transform: Scale {
            origin.x: panel.width / 2
            origin.y: panel.height / 2
            xScale: 0.85 + 0.15 * panel.progress
            yScale: 0.85 + 0.15 * panel.progress
        }

        Rectangle {
            anchors.fill: parent
            radius: VxTheme.radius_large
            color: VxTheme.bg_raised
            border.color: VxTheme.divider
        }

        Column {
            id: column
            x: VxTheme.space_l
            y: VxTheme.space_xl
            width: parent.width - 2 * VxTheme.space_l
            spacing: VxTheme.space_m

            VxLabel {
                objectName: "LabelTitle"
                width: parent.width
                wrap: true
                horizontal_alignment: Text.AlignHCenter
                font_size: VxTheme.font_title
                font_weight: VxTheme.weight_bold
            }
            Rectangle {
                width: parent.width
                height: 240
                radius: VxTheme.radius
                color: VxTheme.bg_overlay
                VxInput {
                    objectName: "Input"
                    anchors.fill: parent
                    anchors.margins: VxTheme.space_s
                    in_dialog: true
                    font_size: VxTheme.font_body
                }
            }
            VxButton {
                objectName: "BtnConfirm"
                width: parent.width
                btn_color: VxBtnConstants.DEFAULT
                content: "LOC_CONFIRM"
            }
        }

        VxBgButton {
            objectName: "BtnClose"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: VxTheme.space_s
            width: VxTheme.icon_size
            height: VxTheme.icon_size
            texture: "qrc:/assets/icons/close.svg"
        }
    }
}
