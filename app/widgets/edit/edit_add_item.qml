import QtQuick
import Quorb

// The add tile: a dashed-looking frame with a plus and a caption.
EditAddItem {
    id: tile
    implicitWidth: 200
    implicitHeight: width

    Rectangle {
        anchors.fill: parent
        radius: VxTheme.radius
        color: tile.is_down ? VxTheme.bg_overlay : VxTheme.bg_raised
        border.color: VxTheme.border
        border.width: 2
    }
    Column {
        anchors.centerIn: parent
        spacing: VxTheme.space_xs
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(56, tile.icon_min_size)
            height: width
            Rectangle { anchors.centerIn: parent; width: 48; height: 6; radius: 3; color: VxTheme.text_secondary }
            Rectangle { anchors.centerIn: parent; width: 6; height: 48; radius: 3; color: VxTheme.text_secondary }
        }
        VxLabel {
            objectName: "LabelTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: tile.title !== ""
            text: tile.title
            font_size: VxTheme.font_small
            color: VxTheme.text_secondary
        }
    }
}
