import QtQuick
import Quorb

// The image-model picker: a bottom sheet with one row per image model.
DialogImgModels {
    id: dialog
    anim_node: sheet
    anim_type: VxDialogBase.BOTTOM_SLIDE

    Rectangle {
        anchors.fill: parent
        color: VxTheme.scrim
        opacity: dialog.backdrop_opacity
    }
    // Keeps taps off the page below.
    VxAbstractButton { anchors.fill: parent }

    Item {
        id: sheet
        property real progress: 0
        property point origin_pos
        property int dialog_type: 2
        width: parent.width
        height: column.height + VxTheme.space_xl * 2
        y: parent.height - height
        transform: Translate { y: (1 - sheet.progress) * sheet.height }

        VxAbstractButton { anchors.fill: parent }
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -VxTheme.radius_large
            radius: VxTheme.radius_large
            color: VxTheme.bg_raised
        }
        Column {
            id: column
            x: VxTheme.page_margin
            y: VxTheme.space_xl
            width: parent.width - 2 * VxTheme.page_margin
            spacing: VxTheme.space_m
            VxLabel {
                width: parent.width
                horizontal_alignment: Text.AlignHCenter
                text: "LOC_IMAGE_MODEL"
                font_size: VxTheme.font_title
                font_weight: VxTheme.weight_bold
                color: VxTheme.text
            }
            Column {
                objectName: "ListView"
                width: parent.width
                spacing: VxTheme.space_s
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
