import QtQuick
import Quorb

// A picture tile: the picture fills the square, a thin pressed veil on top.
EditBackGroundItem {
    id: tile
    implicitWidth: 200
    implicitHeight: width

    Rectangle {
        anchors.fill: parent
        radius: VxTheme.radius_large
        color: VxTheme.bg_raised
    }
    VxImage {
        objectName: "Cover"
        anchors.fill: parent
        fill_mode: VxTexture.CROP
    }
    Rectangle {
        anchors.fill: parent
        radius: VxTheme.radius_large
        color: VxTheme.scrim
        opacity: tile.is_down ? 0.35 : 0
    }
}
