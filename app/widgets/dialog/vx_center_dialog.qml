import QtQuick
import Quorb

// The centred dialog: a raised card in the middle of a dimmed window. The card is the animation
// node; it grows from its centre and fades in with "progress".
VxCenterDialog {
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
        id: outer
        objectName: "MarginOuter"
        property real margin_left: 50
        property real margin_right: 50
        x: margin_left
        width: parent.width - margin_left - margin_right
        height: panel.height
        anchors.verticalCenter: parent.verticalCenter

        Item {
            id: panel
            width: parent.width
            height: inner.height + 2 * VxTheme.space_xl
            property real progress: 0
            property point origin_pos
            property int dialog_type: 0
            opacity: progress
            transform: Scale {
                origin.x: panel.dialog_type === 1 ? panel.origin_pos.x : panel.width / 2
                origin.y: panel.dialog_type === 1 ? panel.origin_pos.y : panel.height / 2
                xScale: 0.85 + 0.15 * panel.progress
                yScale: 0.85 + 0.15 * panel.progress
            }

            Rectangle {
                anchors.fill: parent
                radius: VxTheme.radius_large
                color: VxTheme.bg_raised
                border.color: VxTheme.divider
                border.width: 1
            }

            Item {
                id: inner
                objectName: "MarginInner"
                property real margin_left: 43
                property real margin_right: 43
                x: margin_left
                y: VxTheme.space_xl
                width: parent.width - margin_left - margin_right
                height: column.height

                Column {
                    id: column
                    objectName: "ContentWrapper"
                    width: parent.width
                    spacing: VxTheme.space_m

                    VxLabel {
                        objectName: "LabelTitle"
                        width: parent.width
                        horizontal_alignment: Text.AlignHCenter
                        font_size: VxTheme.font_title
                        font_weight: VxTheme.weight_bold
                        color: VxTheme.text
                    }
                    VxLabel {
                        objectName: "LabelContent"
                        width: parent.width
                        horizontal_alignment: Text.AlignHCenter
                        vertical_alignment: Text.AlignVCenter
                        font_size: VxTheme.font_body
                        color: VxTheme.text_secondary
                    }
                    Row {
                        id: actions
                        objectName: "ActionsWrapper"
                        width: parent.width
                        spacing: 40
                        readonly property bool both: cancel.visible && submit.visible

                        VxButton {
                            id: cancel
                            objectName: "BtnCancel"
                            width: actions.both ? (actions.width - actions.spacing) / 2 : actions.width
                            btn_color: VxBtnConstants.GRAY
                            content: "LOC_CANCEL"
                        }
                        VxButton {
                            id: submit
                            objectName: "BtnSubmit"
                            width: actions.both ? (actions.width - actions.spacing) / 2 : actions.width
                            btn_color: VxBtnConstants.DEFAULT
                            content: "LOC_CONFIRM"
                        }
                    }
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
}
