import QtQuick
import QtMultimedia
import Quorb

VxVideoView {
    id: root
    width: 750
    height: 920

    // The area whose presence on screen starts and stops the video.
    Item { objectName: "ScreenNotifier" }

    Item {
        objectName: "VideoContent"
        visible: false

        VideoOutput {
            id: output
            objectName: "VideoOutput"
            fillMode: VideoOutput.Stretch
        }
        MediaPlayer {
            objectName: "VideoPlayer"
            videoOutput: output
            loops: MediaPlayer.Infinite
        }
    }

    Rectangle {
        objectName: "ShadowTop"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Math.min(parent.height / 4, 200)
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(VxTheme.bg.r, VxTheme.bg.g, VxTheme.bg.b, 0.85) }
            GradientStop { position: 1.0; color: "transparent" }
        }
    }
    Rectangle {
        objectName: "ShadowBottom"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Math.min(parent.height / 3, 280)
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 1.0; color: Qt.rgba(VxTheme.bg.r, VxTheme.bg.g, VxTheme.bg.b, 0.9) }
        }
    }
}
