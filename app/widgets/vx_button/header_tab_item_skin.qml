import QtQuick
import Quorb

// The icon is drawn as a single-colour mask: a rounded chip in the state colour behind a
// monochrome icon keeps the state visible without a tint shader.
Item {
    id: skin
    anchors.fill: parent
    readonly property var tab: parent

    BgBorder {
        objectName: "BgBorder"
        anchors.fill: parent
        radius: height / 2
    }
    Row {
        anchors.centerIn: parent
        spacing: VxTheme.space_xs
        Image {
            objectName: "TextureIcon"
            width: VxTheme.icon_size_small
            height: VxTheme.icon_size_small
            anchors.verticalCenter: parent.verticalCenter
            fillMode: Image.PreserveAspectFit
            sourceSize: Qt.size(width * 2, height * 2)
            opacity: skin.tab && skin.tab.button_pressed ? 1 : 0.6
        }
        VxLabel {
            objectName: "LabelTitle"
            anchors.verticalCenter: parent.verticalCenter
            font_size: VxTheme.font_small
        }
    }
}
