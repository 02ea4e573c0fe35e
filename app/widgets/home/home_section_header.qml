import QtQuick
import Quorb

// A section bar: icon, title and subtitle on the left, "More" with a chevron on the right. It
// spans its parent; the feed around it keeps the page margins.
HomeSectionHeader {
    id: bar
    width: parent ? parent.width : 750
    implicitHeight: 88

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: VxTheme.space_s
        Image {
            objectName: "TextureLeftIcon"
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            sourceSize: Qt.size(88, 88)
            visible: false
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            VxLabel {
                objectName: "LabelTitle"
                font_size: VxTheme.font_title
                bold: true
                color: VxTheme.text
            }
            VxLabel {
                objectName: "LabelSubtitle"
                font_size: VxTheme.font_caption
                color: VxTheme.text_secondary
                visible: false
            }
        }
    }
    VxBtnBase {
        objectName: "BtnMore"
        anchors.right: parent.right
        anchors.rightMargin: -8
        anchors.verticalCenter: parent.verticalCenter
        width: more_row.implicitWidth + 16
        height: 64
        Row {
            id: more_row
            anchors.centerIn: parent
            spacing: 4
            VxLabel {
                objectName: "LabelMore"
                anchors.verticalCenter: parent.verticalCenter
                font_size: VxTheme.font_small
                color: VxTheme.text_secondary
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                sourceSize: Qt.size(56, 56)
                rotation: 180
                source: "qrc:/assets/icons/vx_header_back.svg"
                opacity: 0.6
            }
        }
    }
}
