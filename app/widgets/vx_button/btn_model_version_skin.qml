import QtQuick
import Quorb

// A model-version card: the version name and its speed on the first line, the description
// below; a violet outline marks the selected card.
Item {
    id: skin
    anchors.fill: parent

    Rectangle {
        objectName: "TextureBg"
        anchors.fill: parent
        radius: VxTheme.radius
        color: "#161233"
    }
    Rectangle {
        objectName: "TextureMask"
        anchors.fill: parent
        radius: VxTheme.radius
        color: "transparent"
        border.color: VxTheme.accent
        border.width: 3
        visible: false
    }
    // The card is as tall as its texts need (a layout that gives it a height keeps that).
    Binding {
        target: skin.parent
        property: "implicitHeight"
        value: texts.height + 2 * VxTheme.space_m
    }

    Column {
        id: texts
        x: VxTheme.space_m
        y: VxTheme.space_m
        width: parent.width - 2 * VxTheme.space_m
        spacing: VxTheme.space_xs

        Item {
            width: parent.width
            height: version.height
            VxLabel {
                id: version
                objectName: "LabelVersion"
                anchors.left: parent.left
                font_size: VxTheme.font_body
                font_weight: VxTheme.weight_bold
                color: VxTheme.text
            }
            VxLabel {
                objectName: "LabelTime"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                font_size: VxTheme.font_caption
                color: VxTheme.gold
            }
        }
        VxLabel {
            objectName: "LabelDesc"
            width: parent.width
            wrap: true
            font_size: VxTheme.font_small
            color: VxTheme.text_secondary
        }
    }
}
