import QtQuick
import Quorb
import VxEngine

// The list cover: background, placeholder, picture, the pulsing loading view, the fade mask,
// the loading icon and a status label. The cover sizes itself (its implicit size) from the
// picture's aspect; its on-screen notifier follows its size.
VxCover {
    id: cover

    Rectangle {
        objectName: "TextureBg"
        anchors.fill: parent
        radius: cover.corner_radius
        color: VxTheme.bg_raised
    }
    VxTexture {
        objectName: "TextureCover"
        anchors.fill: parent
    }
    // Above the picture, so that it fades into it.
    VxTexture {
        objectName: "TextureThumb"
        anchors.fill: parent
        fill_mode: VxTexture.CROP
    }
    Rectangle {
        id: breathing
        objectName: "LoadingView"
        anchors.fill: parent
        radius: cover.corner_radius
        color: VxTheme.bg_overlay
        visible: false
        SequentialAnimation on opacity {
            running: breathing.visible
            loops: Animation.Infinite
            NumberAnimation { from: 1.0; to: 0.45; duration: 700; easing.type: Easing.InOutSine }
            NumberAnimation { from: 0.45; to: 1.0; duration: 700; easing.type: Easing.InOutSine }
        }
    }
    Rectangle {
        objectName: "TextureMask"
        anchors.fill: parent
        radius: cover.corner_radius
        color: "white"
    }
    Item {
        objectName: "LoadingWrapper"
        anchors.fill: parent
        visible: false
        VXLoading {
            anchors.centerIn: parent
            width: 56
            height: 56
        }
    }
    VxLabel {
        objectName: "LabelStatus"
        anchors.centerIn: parent
        font_size: VxTheme.font_small
        color: VxTheme.text_secondary
    }
    VxOnScreenNotifier {
        objectName: "VisibleNotifier"
    }
}
