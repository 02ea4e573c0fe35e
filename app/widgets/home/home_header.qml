import QtQuick
import Quorb

// The home tab's top bar: the app's name on the left, the rewarded-ad entry on the right.
HomeHeader {
    id: bar
    width: parent ? parent.width : 750
    implicitHeight: 104

    Row {
        anchors.left: parent.left
        anchors.leftMargin: VxTheme.page_margin
        anchors.verticalCenter: parent.verticalCenter
        spacing: VxTheme.space_s
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 52
            height: 52
            radius: 16
            color: VxTheme.accent
            Image {
                anchors.centerIn: parent
                width: 34
                height: 34
                sourceSize: Qt.size(68, 68)
                source: "qrc:/assets/icons/home_create_model.svg"
            }
        }
        VxLabel {
            anchors.verticalCenter: parent.verticalCenter
            text: "Quorb"
            font_size: VxTheme.font_headline
            bold: true
            color: VxTheme.text
        }
    }
    // The rewarded-ad entry's place; shown on Android only.
    Item {
        objectName: "RewardAdEntry"
        anchors.right: parent.right
        anchors.rightMargin: VxTheme.page_margin
        anchors.verticalCenter: parent.verticalCenter
        width: 160
        height: 64
        visible: false
    }
}
