import QtQuick
import Quorb

// The bottom sheet: a raised panel along the bottom edge over a dimmed window. The panel is the
// animation node; it slides up from the window's bottom edge with "progress".
VxBottomDialog {
    id: dialog
    anim_node: sheet
    anim_type: VxDialogBase.BOTTOM_SLIDE

    // The dim covers the whole window, the sides beside the canvas included.
    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: -VxCanvas.side
        anchors.rightMargin: -VxCanvas.side
        color: VxTheme.scrim
        opacity: dialog.backdrop_opacity
    }
    VxAbstractButton {
        objectName: "BtnBg"
        anchors.fill: parent
        anchors.leftMargin: -VxCanvas.side
        anchors.rightMargin: -VxCanvas.side
    }

    Item {
        id: sheet
        property real progress: 0
        property point origin_pos
        property int dialog_type: 2
        width: parent.width
        height: column.height + VxTheme.space_xl * 2
        y: parent.height - height
        transform: Translate { y: (1 - sheet.progress) * sheet.height }

        // Takes the taps on the panel, so they do not reach the backdrop.
        VxAbstractButton { anchors.fill: parent }
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -VxTheme.radius_large
            radius: VxTheme.radius_large
            color: VxTheme.bg_raised
        }

        Column {
            id: column
            objectName: "ContentWrapper"
            x: VxTheme.page_margin
            y: VxTheme.space_xl
            width: parent.width - 2 * VxTheme.page_margin
            spacing: VxTheme.space_m

            VxLabel {
                objectName: "LabelTitle"
                width: parent.width
                bbcode: true
                wrap: true
                horizontal_alignment: Text.AlignHCenter
                font_size: VxTheme.font_title
                font_weight: VxTheme.weight_bold
            }
            Item {
                objectName: "LabelWrapper"
                width: parent.width
                height: visible ? label.height : 0
                VxLabel {
                    id: label
                    objectName: "LabelContent"
                    width: parent.width
                    wrap: true
                    horizontal_alignment: Text.AlignHCenter
                    font_size: VxTheme.font_body
                    color: VxTheme.text_secondary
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
