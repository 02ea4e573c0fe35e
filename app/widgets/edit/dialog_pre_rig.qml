import QtQuick
import VxEngine
import Quorb

// The rig offer: a card with the skeleton picture, what rigging gives, the progress of a
// running rig, and the rig button with its price.
DialogPreRig {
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
    // A tap beside the card.
    VxAbstractButton {
        objectName: "BtnMask"
        anchors.fill: parent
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
        opacity: progress
        transform: Scale {
            origin.x: panel.width / 2
            origin.y: panel.height / 2
            xScale: 0.85 + 0.15 * panel.progress
            yScale: 0.85 + 0.15 * panel.progress
        }

        // Takes the taps on the card, so they do not reach the mask.
        VxAbstractButton { anchors.fill: parent }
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

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 160
                height: 160
                radius: 80
                color: VxTheme.accent_soft
                Image {
                    anchors.centerIn: parent
                    width: 96
                    height: 96
                    source: "qrc:/assets/icons/rig.svg"
                    sourceSize: Qt.size(192, 192)
                }
            }
            VxLabel {
                width: parent.width
                wrap: true
                horizontal_alignment: Text.AlignHCenter
                font_size: VxTheme.font_title
                font_weight: VxTheme.weight_bold
                color: VxTheme.text
                text: "LOC_PRE_RIG_TITLE"
            }
            VxLabel {
                width: parent.width
                wrap: true
                horizontal_alignment: Text.AlignHCenter
                font_size: VxTheme.font_body
                color: VxTheme.text_secondary
                text: "LOC_PRE_RIG_CONTENT"
            }
            Column {
                objectName: "GroupProgress"
                width: parent.width
                spacing: VxTheme.space_s
                visible: false
                VxLabel {
                    width: parent.width
                    horizontal_alignment: Text.AlignHCenter
                    font_size: VxTheme.font_small
                    color: VxTheme.text_secondary
                    text: "LOC_PRE_RIG_PROGRESS"
                }
                VxLayout {
                    objectName: "ProgressBar"
                    property real value: 0
                    width: parent.width
                    height: 12
                    layout: "widgets/task/progress_bar"
                    onValueChanged: if (item) item.value = value
                    onItem_changed: if (item) item.value = value
                }
            }
            VxButton {
                objectName: "BtnRig"
                width: parent.width
                btn_size: VxBtnConstants.LARGE
                btn_color: VxBtnConstants.COLORFUL
                content: "LOC_PRE_RIG_BUTTON"
                btn_name: "pre_rig_btn_rig"
            }
        }

        VxBgButton {
            objectName: "BtnClose"
            anchors { top: parent.top; right: parent.right; margins: VxTheme.space_s }
            width: VxTheme.icon_size
            height: VxTheme.icon_size
            texture: "qrc:/assets/icons/close.svg"
        }

        CreditView {
            objectName: "CreditView"
            is_price: true
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        }
    }
}
