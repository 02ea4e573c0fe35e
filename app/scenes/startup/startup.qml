import QtQuick
import QtQuick.Shapes
import VxEngine
import Quorb

// The start-up page: the mark and name of the app in the middle, a slim progress bar below it
// while the heavy layouts warm, and the offline view over everything when the account's terms
// cannot be fetched.
Startup {
    id: page
    width: 750
    height: VxCanvas.height // the router sizes every page to the canvas
    default_show: true

    Rectangle {
        anchors.fill: parent
        color: VxTheme.bg
    }
    // A violet glow behind the mark that fades into the page background well inside the canvas,
    // so a wide window's sides (the page background) meet it without an edge.
    Shape {
        id: glow
        readonly property real r: 340
        anchors.centerIn: mark
        width: 2 * r
        height: 2 * r
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: glow.r; centerY: glow.r; centerRadius: glow.r
                focalX: glow.r; focalY: glow.r
                GradientStop { position: 0.0; color: Qt.rgba(VxTheme.accent.r, VxTheme.accent.g, VxTheme.accent.b, 0.22) }
                GradientStop { position: 0.5; color: Qt.rgba(VxTheme.accent.r, VxTheme.accent.g, VxTheme.accent.b, 0.07) }
                GradientStop { position: 1.0; color: Qt.rgba(VxTheme.accent.r, VxTheme.accent.g, VxTheme.accent.b, 0) }
            }
            startX: 0; startY: 0
            PathLine { x: glow.width; y: 0 }
            PathLine { x: glow.width; y: glow.height }
            PathLine { x: 0; y: glow.height }
            PathLine { x: 0; y: 0 }
        }
    }

    // The mark, the name and the tagline, a little above the middle of whatever height the
    // canvas has.
    Column {
        id: mark
        objectName: "Brand"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -Math.round(parent.height * 0.06)
        spacing: VxTheme.space_l

        // The mark: a cube drawn in three faces (each outlined in its own colour, which closes
        // the anti-aliasing seams between them).
        Shape {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 168
            height: 180
            ShapePath {
                strokeWidth: 2
                strokeColor: fillColor
                joinStyle: ShapePath.RoundJoin
                fillColor: VxTheme.accent
                startX: 84; startY: 0
                PathLine { x: 168; y: 45 }
                PathLine { x: 84; y: 90 }
                PathLine { x: 0; y: 45 }
                PathLine { x: 84; y: 0 }
            }
            ShapePath {
                strokeWidth: 2
                strokeColor: fillColor
                joinStyle: ShapePath.RoundJoin
                fillColor: VxTheme.accent_pressed
                startX: 0; startY: 45
                PathLine { x: 84; y: 90 }
                PathLine { x: 84; y: 180 }
                PathLine { x: 0; y: 135 }
                PathLine { x: 0; y: 45 }
            }
            ShapePath {
                strokeWidth: 2
                strokeColor: fillColor
                joinStyle: ShapePath.RoundJoin
                fillColor: Qt.lighter(VxTheme.accent, 1.35)
                startX: 168; startY: 45
                PathLine { x: 168; y: 135 }
                PathLine { x: 84; y: 180 }
                PathLine { x: 84; y: 90 }
                PathLine { x: 168; y: 45 }
            }
        }

        VxLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Quorb"
            font_size: VxTheme.font_display
            font_weight: VxTheme.weight_bold
            color: VxTheme.text
        }
        VxLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "LOC_STARTUP_TAGLINE"
            font_size: VxTheme.font_body
            color: VxTheme.text_secondary
        }
    }

    // Progress of the warm-up, 0 to 100.
    Item {
        id: bar
        objectName: "ProgressLoading"
        property real value: 0
        visible: false
        anchors.horizontalCenter: parent.horizontalCenter
        // Between the tagline and the bottom edge, in proportion to the canvas's height.
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Math.round(parent.height * 0.18)
        width: 420
        height: 8

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: VxTheme.bg_overlay
        }
        Rectangle {
            width: parent.width * Math.max(0, Math.min(100, bar.value)) / 100
            height: parent.height
            radius: height / 2
            color: VxTheme.accent
            Behavior on width { NumberAnimation { duration: VxTheme.anim_normal; easing.type: Easing.OutCubic } }
        }
    }

    ScenePreloader {
        objectName: "ScenePreloader"
        anchors.fill: parent
        z: -100
    }

    PreShader {
        objectName: "Preshader"
        z: -100
        width: 1
        height: 1
        Item {
            objectName: "ShaderPre"
            width: 240
            height: 128
            clip: true
            visible: false
        }
    }

    // The offline view, in place: it stays while its retry runs. Its layout
    // ("widgets/common/vx_net_err") is built when it is first shown.
    VxLayout {
        objectName: "NetErrView"
        anchors.fill: parent
        z: 10
        visible: false
        // In the page background, which a wide window also shows beside the canvas.
        onItem_changed: if (item) item.bg_color = VxTheme.bg
    }
}
