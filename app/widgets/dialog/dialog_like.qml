import QtQuick
import Quorb

// The rating prompt: a raised card with a glare sweeping across its header, a title, a line of
// text and two buttons stacked below.
DialogLike {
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
            id: card
            anchors.fill: parent
            radius: VxTheme.radius_large
            color: VxTheme.bg_raised
            border.color: VxTheme.divider
        }

        // The glare: a soft light band that sweeps across the header while the prompt is up.
        ShaderEffect {
            id: glare
            objectName: "TextureGlare"
            // The glare's material is the effect itself; the dialog keeps its "size" at the
            // picture's size.
            property QtObject material: glare
            property size size: Qt.size(0, 0)
            property real time: 0
            property color tint: VxTheme.accent_soft
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: 220
            fragmentShader: "qrc:/assets/shaders/glare.frag.qsb"

            NumberAnimation on time {
                from: 0
                to: 1
                duration: 2400
                loops: Animation.Infinite
                running: glare.opacity > 0 && glare.visible
            }
        }

        Column {
            id: column
            x: VxTheme.space_l
            y: VxTheme.space_xl
            width: parent.width - 2 * VxTheme.space_l
            spacing: VxTheme.space_m

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 96
                height: 96
                source: "qrc:/assets/icons/dialog_like_star.svg"
                sourceSize: Qt.size(width * 2, height * 2)
            }
            VxLabel {
                objectName: "LabelTitle"
                width: parent.width
                wrap: true
                horizontal_alignment: Text.AlignHCenter
                font_size: VxTheme.font_title
                font_weight: VxTheme.weight_bold
                color: VxTheme.text
                text: "LOC_LIKE_TITLE"
            }
            VxLabel {
                objectName: "LabelContent"
                width: parent.width
                wrap: true
                horizontal_alignment: Text.AlignHCenter
                font_size: VxTheme.font_body
                color: VxTheme.text_secondary
                text: "LOC_LIKE_CONTENT"
            }
            VxButton {
                objectName: "BtnConfirm"
                width: parent.width
                btn_color: VxBtnConstants.DEFAULT
                content: "LOC_LIKE_CONFIRM"
            }
            VxButton {
                objectName: "BtnCancel"
                width: parent.width
                btn_color: VxBtnConstants.GRAY
                content: "LOC_LIKE_LATER"
            }
        }

        Image {
            objectName: "IconConfirm"
            // The gap to the button's text is part of the icon's width.
            width: VxTheme.icon_size_small + 8
            height: VxTheme.icon_size_small
            fillMode: Image.PreserveAspectFit
            horizontalAlignment: Image.AlignRight
            source: "qrc:/assets/icons/dialog_like_star.svg"
            sourceSize: Qt.size(height * 2, height * 2)
        }
        Image {
            objectName: "IconCancel"
            // The gap to the button's text is part of the icon's width.
            width: VxTheme.icon_size_small + 8
            height: VxTheme.icon_size_small
            fillMode: Image.PreserveAspectFit
            horizontalAlignment: Image.AlignRight
            source: "qrc:/assets/icons/dialog_like_later.svg"
            sourceSize: Qt.size(height * 2, height * 2)
        }
    }
}
