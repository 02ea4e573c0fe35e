import QtQuick
import Quorb

Column {
    objectName: "ContentWrapper"
    anchors.centerIn: parent
    spacing: VxTheme.space_xs

    Image {
        objectName: "TextureImg"
        anchors.horizontalCenter: parent.horizontalCenter
        width: VxTheme.icon_size
        height: VxTheme.icon_size
        fillMode: Image.PreserveAspectFit
        sourceSize: Qt.size(width * 2, height * 2)
    }
    VxLabel {
        objectName: "LabelTxt"
        anchors.horizontalCenter: parent.horizontalCenter
        font_size: VxTheme.font_caption
        color: VxTheme.text_secondary
    }
}
