import QtQuick
import Quorb

// An image model: its name and what it is good at, outlined while it is the chosen one.
ImgModelItem {
    width: parent ? parent.width : 670
    height: 148

    Rectangle {
        anchors.fill: parent
        radius: VxTheme.radius
        color: VxTheme.bg_overlay
    }
    Rectangle {
        objectName: "SelectedMask"
        anchors.fill: parent
        radius: VxTheme.radius
        color: VxTheme.accent_soft
        border.color: VxTheme.accent
        border.width: 3
        opacity: 0
    }
    Column {
        x: VxTheme.space_m
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 2 * VxTheme.space_m
        spacing: VxTheme.space_xs
        VxLabel {
            objectName: "LabelTitle"
            font_size: VxTheme.font_body
            font_weight: VxTheme.weight_bold
            color: VxTheme.text
        }
        VxLabel {
            objectName: "LabelDesc"
            width: parent.width
            wrap: true
            max_lines: 2
            font_size: VxTheme.font_small
            color: VxTheme.text_secondary
        }
    }
}
