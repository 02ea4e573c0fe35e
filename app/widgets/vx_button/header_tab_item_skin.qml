import QtQuick
import Quorb

// A rounded chip in the border's state colour around the icon and the title; the icon is drawn
// in the state's icon colour.
Item {
    id: skin
    anchors.fill: parent

    BgBorder {
        objectName: "BgBorder"
        anchors.fill: parent
        radius: height / 2
    }
    Row {
        anchors.centerIn: parent
        spacing: VxTheme.space_xs
        VxIcon {
            objectName: "TextureIcon"
            width: VxTheme.icon_size_small
            height: VxTheme.icon_size_small
            anchors.verticalCenter: parent.verticalCenter
        }
        VxLabel {
            objectName: "LabelTitle"
            anchors.verticalCenter: parent.verticalCenter
            font_size: VxTheme.font_small
        }
    }
}
