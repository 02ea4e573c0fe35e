import QtQuick
import Quorb

// A news row: an icon in a rounded square, the title and a second line.
HomeNewsItem {
    id: row
    implicitWidth: 670
    implicitHeight: 128

    Rectangle {
        anchors.fill: parent
        radius: VxTheme.radius
        color: row.is_down ? VxTheme.bg_overlay : VxTheme.bg_raised
    }
    Rectangle {
        id: icon_frame
        x: VxTheme.space_m
        anchors.verticalCenter: parent.verticalCenter
        width: 80
        height: 80
        radius: VxTheme.radius_small
        color: VxTheme.bg_overlay
        Image {
            objectName: "TextureIcon"
            anchors.fill: parent
            anchors.margins: 12
            fillMode: Image.PreserveAspectFit
            sourceSize: Qt.size(112, 112)
            source: "qrc:/assets/icons/news_default.svg"
        }
    }
    Column {
        anchors { left: icon_frame.right; right: parent.right; verticalCenter: parent.verticalCenter }
        anchors.leftMargin: VxTheme.space_m
        anchors.rightMargin: VxTheme.space_m
        spacing: 4
        VxLabel {
            objectName: "LabelTitle"
            width: parent.width
            font_size: VxTheme.font_body
            bold: true
            color: VxTheme.text
            elide: true
        }
        VxLabel {
            objectName: "LabelContent"
            width: parent.width
            font_size: VxTheme.font_small
            color: VxTheme.text_secondary
            wrap: true
            max_lines: 2
        }
    }
}
