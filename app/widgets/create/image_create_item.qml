import QtQuick
import Quorb

// A create tile: icon and caption centred on a rounded card.
ImageCreateItem {
    id: tile
    width: 200

    Rectangle {
        anchors.fill: parent
        radius: VxTheme.radius
        color: tile.bg_color
    }
    Column {
        anchors.centerIn: parent
        spacing: VxTheme.space_xs
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 56
            Image {
                id: icon
                anchors.fill: parent
                sourceSize: Qt.size(112, 112)
                source: tile.icon_img
                visible: false
            }
            // The icon drawn in the caption's colour.
            ShaderEffect {
                anchors.fill: parent
                property variant source: icon
                property color tint: tile.fg_color
                fragmentShader: "qrc:/assets/shaders/tint.frag.qsb"
            }
        }
        VxLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            text: tile.content
            font_size: VxTheme.font_small
            font_weight: VxTheme.weight_medium
            color: tile.fg_color
        }
    }
}
