import QtQuick
import Quorb

// A settings row: icon, text, a chevron on the right and a hairline under it.
Item {
    anchors.fill: parent
    Component.onCompleted: if (parent.height <= 0) parent.height = 104

    Rectangle {
        anchors.fill: parent
        color: parent.parent.is_down ? VxTheme.bg_overlay : "transparent"
    }
    Row {
        x: VxTheme.space_s
        anchors.verticalCenter: parent.verticalCenter
        spacing: VxTheme.space_s
        Image {
            objectName: "TextureIcon"
            width: 40
            height: 40
            sourceSize: Qt.size(40, 40)
            anchors.verticalCenter: parent.verticalCenter
            visible: false
        }
        VxLabel {
            objectName: "LabelContent"
            anchors.verticalCenter: parent.verticalCenter
            font_size: VxTheme.font_body
            color: VxTheme.text
        }
    }
    Text {
        anchors.right: parent.right
        anchors.rightMargin: VxTheme.space_s
        anchors.verticalCenter: parent.verticalCenter
        text: "\u203A"
        font.pixelSize: 40
        color: VxTheme.text_secondary
    }
    Rectangle {
        objectName: "Line"
        anchors.bottom: parent.bottom
        x: VxTheme.space_s
        width: parent.width - 2 * VxTheme.space_s
        height: 1
        color: VxTheme.divider
    }
}
