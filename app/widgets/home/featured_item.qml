import QtQuick
import VxEngine
import Quorb

// A featured card: the cover in a rounded frame, lit through its normal map, the work's title on
// a shade at its foot, and a mask that fades out when the card comes on screen.
FeaturedItem {
    id: card
    implicitWidth: 335
    implicitHeight: 400

    VxMaterial {
        id: light
        shader: VxMaterial.NORMAL_LIGHT
        corner_radius: VxTheme.radius_large
    }

    Item {
        objectName: "ContentWrapper"
        width: parent.width
        implicitHeight: 400
        height: implicitHeight

        Rectangle {
            objectName: "Bg"
            anchors.fill: parent
            radius: VxTheme.radius_large
            color: VxTheme.bg_raised
        }
        VxImage {
            objectName: "Cover"
            anchors.fill: parent
            corner_radius: VxTheme.radius_large
            material: light
            fill_mode: VxTexture.CROP
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 96
            radius: VxTheme.radius_large
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(0, 0, 0, 0) }
                GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.55) }
            }
            VxLabel {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                anchors.margins: VxTheme.space_s
                text: card.info ? card.info.title : ""
                font_size: VxTheme.font_small
                bold: true
                color: "white"
            }
        }
        Rectangle {
            id: mask
            anchors.fill: parent
            radius: VxTheme.radius_large
            color: VxTheme.bg
        }
    }

    VxOnScreenNotifier {
        objectName: "Notifier"
    }

    AnimationPlayer {
        objectName: "AnimationPlayer"
        VxAnimation {
            name: "hide_maks"
            VxTrack { target: mask; property: "opacity"; to: 0; duration: 300; easing: Easing.OutCubic }
        }
        VxAnimation {
            name: "RESET"
            VxTrack { target: mask; property: "opacity"; to: 1; duration: 0 }
        }
    }
}
