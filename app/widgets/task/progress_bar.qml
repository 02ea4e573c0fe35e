import QtQuick
import Quorb

// A thin progress bar: `value` from 0 to 100, moving smoothly to each new value.
Item {
    id: bar
    property real value: 0
    height: 8

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.12)
    }
    Rectangle {
        width: parent.width * Math.max(0, Math.min(100, bar.value)) / 100
        height: parent.height
        radius: height / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#7B61FF" }
            GradientStop { position: 1; color: "#4FC3F7" }
        }
        Behavior on width { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
    }
}
