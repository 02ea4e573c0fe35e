import QtQuick
import Quorb

// The default look of a home row: an icon in a rounded tile, a title and a second line, with a
// chevron at its end.
Item {
    id: skin
    anchors.fill: parent
    readonly property var row: parent
    Component.onCompleted: if (parent.height <= 0) parent.height = 128

    Rectangle {
        anchors.fill: parent
        radius: VxTheme.radius
        color: skin.row && skin.row.is_down ? VxTheme.bg_overlay : Qt.rgba(1, 1, 1, 0.04)
        border.color: VxTheme.divider
        border.width: 1
    }
    Rectangle {
        id: tile
        x: VxTheme.space_m
        anchors.verticalCenter: parent.verticalCenter
        width: 80
        height: 80
        radius: VxTheme.radius_small
        color: VxTheme.accent_soft
        Image {
            objectName: "TextureIcon"
            anchors.centerIn: parent
            width: 48
            height: 48
            sourceSize: Qt.size(96, 96)
            fillMode: Image.PreserveAspectFit
        }
    }
    Column {
        anchors { left: tile.right; leftMargin: VxTheme.space_m; right: chevron.left; rightMargin: VxTheme.space_s }
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        VxLabel {
            objectName: "LabelTitle"
            width: parent.width
            font_size: VxTheme.font_body
            font_weight: VxTheme.weight_bold
            color: VxTheme.text
            elide: true
        }
        VxLabel {
            objectName: "LabelContent"
            width: parent.width
            font_size: VxTheme.font_small
            color: VxTheme.text_secondary
            wrap: true
            max_lines: 2
        }
    }
    VxLabel {
        id: chevron
        anchors { right: parent.right; rightMargin: VxTheme.space_m; verticalCenter: parent.verticalCenter }
        text: "›"
        font_size: VxTheme.font_headline
        color: VxTheme.text_secondary
    }
}
