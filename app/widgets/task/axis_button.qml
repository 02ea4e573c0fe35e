import QtQuick
import Quorb

// One axis of the axis lock: a letter on a disc, lit while its lock is on.
VxBtnBase {
    id: root
    property string axis: "X"
    width: 76
    height: 76
    toggle_mode: true

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.button_pressed ? VxTheme.accent : "#99201e28"
        border.width: 2
        border.color: root.button_pressed ? VxTheme.accent_pressed : "#33ffffff"

        Text {
            anchors.centerIn: parent
            text: root.axis
            color: VxTheme.text
            font.family: VxTheme.font_family
            font.pixelSize: VxTheme.font_body
            font.weight: VxTheme.weight_bold
        }
    }
}
