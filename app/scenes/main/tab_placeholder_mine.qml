import QtQuick
import Quorb

// Stands in for the mine tab's view until its own subsystem provides it.
Item {
    width: 750
    height: 1222

    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -60
        width: parent.width - 2 * VxTheme.page_margin
        spacing: VxTheme.space_s

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120; height: 120
            radius: VxTheme.radius_large
            color: VxTheme.bg_raised
            border.color: VxTheme.border
            border.width: 2
            Image {
                anchors.centerIn: parent
                width: VxTheme.icon_size; height: VxTheme.icon_size
                sourceSize: Qt.size(width * 2, height * 2)
                source: "qrc:/assets/icons/tab_mine_active.svg"
            }
        }
        VxLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "LOC_TAB_MINE"
            font_size: VxTheme.font_headline
            font_weight: VxTheme.weight_bold
            color: VxTheme.text
        }
        VxLabel {
            width: parent.width
            wrap: true
            horizontal_alignment: Text.AlignHCenter
            text: "LOC_PLACEHOLDER_MINE"
            font_size: VxTheme.font_body
            color: VxTheme.text_secondary
        }
    }
}
