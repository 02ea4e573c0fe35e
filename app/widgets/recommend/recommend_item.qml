import QtQuick
import VxEngine
import Quorb

// A collection: its poster (or, on the home row, its preview video) with the title over a
// shadow at the bottom.
RecommendItem {
    id: card
    width: 338
    height: 386
    clip: true

    Rectangle {
        anchors.fill: parent
        radius: VxTheme.radius_large
        color: VxTheme.bg_raised
    }
    VxImage {
        objectName: "TextureCover"
        anchors.fill: parent
        corner_radius: VxTheme.radius_large
        fill_mode: VxTexture.CROP
    }
    VxLayout {
        anchors.fill: parent
        layout: "widgets/common/vx_video_view"
        onItem_changed: if (item) {
            item.objectName = "VideoView"
            item.visible = false
        }
    }
    Rectangle {
        objectName: "Shadow"
        anchors.bottom: parent.bottom
        width: parent.width
        height: parent.height * 0.4
        radius: VxTheme.radius_large
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.75) }
        }
    }
    VxLabel {
        objectName: "LabelTitle"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: VxTheme.space_m
        x: VxTheme.space_m
        width: parent.width - 2 * VxTheme.space_m
        elide: true
        font_size: VxTheme.font_body
        font_weight: VxTheme.weight_bold
        color: VxTheme.text
    }
    VxOnScreenNotifier {
        objectName: "OnScreenNotifier"
        anchors.fill: parent
    }
}
