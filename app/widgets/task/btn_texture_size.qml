import QtQuick
import Quorb

// A texture-size option: the size on a chip that lights up while it is the chosen one.
BtnTextureSize {
    id: option
    width: parent && parent.children.length > 0 ? parent.width / parent.children.length : 0
    height: parent ? parent.height : 72

    Rectangle {
        objectName: "TextureBg"
        property bool selected: false
        anchors.fill: parent
        anchors.margins: 4
        radius: height / 2
        color: selected ? "transparent" : "transparent"
    }
    VxLabel {
        objectName: "LabelSize"
        anchors.centerIn: parent
        font_size: VxTheme.font_small
        font_weight: VxTheme.weight_medium
    }
}
