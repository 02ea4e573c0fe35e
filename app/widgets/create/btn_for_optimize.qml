import QtQuick
import VxEngine
import Quorb

// A style tile: a tinted card with a picture and its caption, revealed from its centre.
BtnForOptimize {
    id: btn
    width: 156
    height: 196
    transformOrigin: Item.Center

    Item {
        id: body
        anchors.fill: parent

        Rectangle {
            width: parent.width
            height: width
            radius: VxTheme.radius
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.lighter(btn.tint, 1.25) }
                GradientStop { position: 1; color: Qt.darker(btn.tint, 1.6) }
            }
            border.color: btn.is_down ? "#ffffff" : Qt.rgba(1, 1, 1, 0.12)
            border.width: 2
            Image {
                anchors.centerIn: parent
                width: parent.width * 0.42
                height: width
                sourceSize: Qt.size(96, 96)
                source: btn.texture
            }
        }
        VxLabel {
            objectName: "LabelContent"
            anchors.bottom: parent.bottom
            width: parent.width
            horizontal_alignment: Text.AlignHCenter
            elide: true
            color: VxTheme.text
        }
    }

    // The reveal draws the tile through the centre-point material while it runs.
    ShaderEffect {
        id: material
        objectName: "Material"
        anchors.fill: parent
        visible: btn.show_anim
        property variant source: ShaderEffectSource { sourceItem: body; hideSource: btn.show_anim }
        property point center_point: Qt.point(width / 2, height / 2)
        property point origin: Qt.point(0, 0)
        property size size: Qt.size(width, height)
        property real progress: 1
        property color rim: "#B9A8FF"
        fragmentShader: "qrc:/assets/shaders/center_point.frag.qsb"
    }

    AnimationPlayer {
        objectName: "AnimationPlayer"
        VxAnimation {
            name: "show_anim"
            VxTrack { target: btn; property: "opacity"; from: 0; to: 1; duration: 120 }
            VxTrack { target: material; property: "progress"; from: 0; to: 1; duration: 500; easing: Easing.OutCubic }
            VxTrack { target: btn; property: "scale"; from: 0.9; to: 1; duration: 400; easing: Easing.OutBack }
        }
        VxAnimation {
            name: "hide_anim_scale"
            VxTrack { target: btn; property: "scale"; to: 1.15; duration: 250; easing: Easing.OutCubic }
            VxTrack { target: btn; property: "opacity"; to: 0; start: 250; duration: 300 }
        }
        VxAnimation {
            name: "hide_anim_fade"
            VxTrack { target: btn; property: "opacity"; to: 0; duration: 250 }
        }
    }
}
