import QtQuick
import Quorb

// The restyle's background text: a switch row on a tinted card, and under it a text field that
// unfolds while the switch is on.
ImgInputWidget {
    id: widget
    width: 686
    height: column.height

    Item {
        objectName: "Bg"
        property url source
        property color tint: "#33FFFFFF"
        anchors.fill: parent

        BorderImage {
            id: bg_image
            anchors.fill: parent
            source: parent.source
            border.left: 16; border.right: 16; border.top: 16; border.bottom: 16
        }
        // A border image is no texture provider: the shader reads it through a source item.
        ShaderEffectSource {
            id: bg_texture
            anchors.fill: parent
            sourceItem: bg_image
            hideSource: true
            visible: false
        }
        ShaderEffect {
            anchors.fill: parent
            property variant source: bg_texture
            property color tint: parent.tint
            fragmentShader: "qrc:/assets/shaders/multiply_tint.frag.qsb"
        }
    }

    Column {
        id: column
        width: parent.width

        Item {
            width: parent.width
            height: 88

            VxLabel {
                objectName: "SwitchLabel"
                anchors.left: parent.left
                anchors.leftMargin: VxTheme.space_m
                anchors.verticalCenter: parent.verticalCenter
                text: "LOC_CUSTOM_BG"
                font_size: VxTheme.font_small
                font_weight: VxTheme.weight_medium
            }
            VxAbstractButton {
                objectName: "BtnSwitch"
                anchors.right: parent.right
                anchors.rightMargin: VxTheme.space_m
                anchors.verticalCenter: parent.verticalCenter
                width: 64
                height: 36
                toggle_mode: true
                Image {
                    objectName: "SwitchIcon"
                    anchors.fill: parent
                    sourceSize: Qt.size(128, 72)
                }
            }
        }
        Rectangle {
            objectName: "GreyLine"
            x: VxTheme.space_m
            width: parent.width - 2 * VxTheme.space_m
            height: 2
            color: VxTheme.divider
        }
        Item {
            objectName: "InputBox"
            property real minimum_height: 0
            width: parent.width
            height: minimum_height
            clip: true

            VxInput {
                objectName: "Input"
                x: VxTheme.space_m
                y: VxTheme.space_xs
                width: parent.width - 2 * VxTheme.space_m
                height: 100 - 2 * VxTheme.space_xs
                read_only: true
                font_size: VxTheme.font_small
                placeholder_text: qsTrId("LOC_IMG_DESC_HINT")
            }
            VxAbstractButton {
                objectName: "BtnInput"
                anchors.fill: parent
            }
        }
    }
}
