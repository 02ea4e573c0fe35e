import QtQuick
import QtQuick.Shapes
import Quorb

// A format tile: a file outline with the format's name on it, the name again below, a check
// mark once downloaded; the selection tints every part.
DownloadItem {
    id: tile
    width: 200

    Rectangle {
        anchors.fill: parent
        radius: VxTheme.radius
        color: tile.bg_tint
        border.color: tile.frame_tint
        border.width: 3
    }

    Item {
        id: icon
        width: tile.icon_size
        height: tile.icon_size
        anchors.horizontalCenter: parent.horizontalCenter
        y: (parent.height - 50 - height) / 2 + 8
        Shape {
            width: 48
            height: 48
            scale: parent.width / 48
            transformOrigin: Item.TopLeft
            ShapePath {
                strokeColor: tile.icon_tint
                strokeWidth: 2.5
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                PathSvg { path: "M13 6h15l9 9v25a2 2 0 0 1-2 2H13a2 2 0 0 1-2-2V8a2 2 0 0 1 2-2z M28 6v9h9" }
            }
        }
        VxLabel {
            objectName: "LabelLarge"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: parent.height * 0.1
            font_size: Math.round(parent.height * 0.22)
            font_weight: VxTheme.weight_bold
            color: tile.label_tint
        }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 10 }
        height: 40
        radius: VxTheme.radius_small
        color: Qt.rgba(1, 1, 1, 0.4 + 0.5 * tile.select_progress)
        VxLabel {
            objectName: "LabelSmall"
            anchors.centerIn: parent
            font_size: VxTheme.font_small
            font_weight: VxTheme.weight_medium
            color: tile.small_label_color
        }
    }

    Image {
        objectName: "IconCheck"
        anchors { right: parent.right; top: parent.top; margins: 10 }
        width: 40
        height: 40
        source: "qrc:/assets/icons/check_badge.svg"
        sourceSize: Qt.size(80, 80)
        visible: false
    }
}
