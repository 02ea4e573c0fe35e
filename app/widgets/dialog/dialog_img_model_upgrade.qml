import QtQuick
import Quorb

// The model-upgrade prompt: a raised card with a title, the current and the new model version
// side by side, the switch button and an underlined cancel link.
DialogImgModelUpgrade {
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
                color: VxTheme.text
                text: "LOC_MODEL_UPGRADE_TITLE"
            }
            VxLabel {
                objectName: "LabelText"
                width: parent.width
                wrap: true
                horizontal_alignment: Text.AlignHCenter
                font_size: VxTheme.font_body
                color: VxTheme.text_secondary
                text: "LOC_MODEL_UPGRADE_CONTENT"
            }
            // The cards only show the two versions: a cover keeps presses off them. Both are as
            // tall as the longer description needs.
            Item {
                width: parent.width
                height: Math.max(160, version_old.implicitHeight, version_new.implicitHeight)
                Row {
                    id: cards
                    anchors.fill: parent
                    spacing: VxTheme.space_s
                    BtnModelVersion {
                        id: version_old
                        objectName: "BtnVersionOld"
                        width: (cards.width - cards.spacing) / 2
                        height: cards.height
                        toggle_mode: true
                    }
                    BtnModelVersion {
                        id: version_new
                        objectName: "BtnVersionNew"
                        width: (cards.width - cards.spacing) / 2
                        height: cards.height
                        toggle_mode: true
                        button_pressed: true
                    }
                }
                MouseArea {
                    anchors.fill: parent
                }
            }
            VxButton {
                objectName: "BtnChange"
                width: parent.width
                btn_color: VxBtnConstants.DEFAULT
                content: "LOC_MODEL_UPGRADE_CHANGE"
            }
            VxAbstractButton {
                objectName: "BtnClose"
                width: parent.width
                height: VxTheme.button_height_small
                VxLabel {
                    objectName: "LabelContent"
                    anchors.centerIn: parent
                    width: parent.width
                    bbcode: true
                    horizontal_alignment: Text.AlignHCenter
                    font_size: VxTheme.font_body
                    color: VxTheme.text_secondary
                }
            }
        }
    }
}
