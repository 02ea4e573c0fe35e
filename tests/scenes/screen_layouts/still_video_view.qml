import QtQuick
import Quorb

// The guide's video view with its named nodes but no player, for layout tests that decode
// nothing.
VxVideoView {
    width: 750
    height: 920
    Item { objectName: "ScreenNotifier" }
    Item {
        objectName: "VideoContent"
        Item { objectName: "VideoOutput" }
        QtObject { objectName: "VideoPlayer" }
    }
    Item { objectName: "ShadowTop" }
    Item { objectName: "ShadowBottom" }
}
