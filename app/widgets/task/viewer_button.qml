import QtQuick
import Quorb

// A round glass button of the viewer's right-hand column: an icon on a dark disc that lights up
// while held or, as a toggle, while switched on.
VxBtnBase {
    id: root
    property url icon
    width: 88
    height: 88

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.is_down || (root.toggle_mode && root.button_pressed) ? VxTheme.accent : "#99201e28"
        border.width: 2
        border.color: root.toggle_mode && root.button_pressed ? VxTheme.accent_pressed : "#33ffffff"
        opacity: root.disabled ? 0.4 : 1.0
        Behavior on color { ColorAnimation { duration: VxTheme.anim_fast } }

        Image {
            anchors.centerIn: parent
            width: 44
            height: 44
            sourceSize: Qt.size(88, 88)
            source: root.icon
        }
    }
}
