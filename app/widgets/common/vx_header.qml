import QtQuick
import Quorb

VxHeader {
    id: root
    width: parent ? parent.width : 750
    height: 96 + safe_top

    Item {
        id: bar
        y: root.safe_top
        width: root.width
        height: 96

        VxAbstractButton {
            objectName: "BtnHeader"
            anchors.centerIn: parent
            width: parent.width - 2 * 136
            height: parent.height

            VxLabel {
                objectName: "LabelTitle"
                anchors.centerIn: parent
                font_size: VxTheme.font_title
                bold: true
                adaptive_font_size: true
                adaptive_font_size_min: 22
                adaptive_font_size_max: VxTheme.font_title
                horizontal_alignment: Text.AlignHCenter
            }
        }

        VxBgButton {
            objectName: "BtnBack"
            x: VxTheme.space_m
            anchors.verticalCenter: parent.verticalCenter
            width: VxTheme.icon_size
            height: VxTheme.icon_size
            texture: "qrc:/assets/icons/vx_header_back.svg"
        }
        // The back button's touch area, larger than its icon.
        VxAbstractButton {
            objectName: "BtnBackFront"
            width: 120
            height: parent.height
        }

        Image {
            objectName: "TextureLeftIcon"
            visible: false
            x: root.hide_back ? VxTheme.page_margin : 104
            anchors.verticalCenter: parent.verticalCenter
            width: VxTheme.icon_size
            height: VxTheme.icon_size
            sourceSize: Qt.size(width * 2, height * 2)
            fillMode: Image.PreserveAspectFit
        }

        Item {
            objectName: "RightWrapper"
            visible: false
            anchors { right: parent.right; rightMargin: VxTheme.space_m; verticalCenter: parent.verticalCenter }
            width: VxTheme.icon_size
            height: VxTheme.icon_size

            VxBgButton {
                objectName: "BtnRight"
                anchors.fill: parent
            }
        }

        Rectangle {
            objectName: "ColorLine"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: VxTheme.divider
        }
    }
}
