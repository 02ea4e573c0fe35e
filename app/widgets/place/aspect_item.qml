import QtQuick
import Quorb

// One aspect preset of the photo frame: its ratio on a chip that lights up while chosen.
AspectItem {
    id: item
    width: 200
    height: 88

    Rectangle {
        objectName: "SelectedBg"
        anchors.fill: parent
        radius: 20
        color: "#33FFFFFF"
        visible: false
    }
    Rectangle {
        objectName: "SelectedBorder"
        anchors.fill: parent
        radius: 20
        color: "transparent"
        border.color: VxTheme.accent
        border.width: 3
        visible: false
    }
    VxLabel {
        objectName: "Label"
        anchors.centerIn: parent
        font_size: VxTheme.font_small
        font_weight: VxTheme.weight_medium
    }
}
