import QtQuick
import Quorb

// The animation panel: a sheet at the bottom of the viewer that will list the model's preset
// animations.
TaskAnimActions {
    id: panel
    objectName: "task_anim_actions"
    width: 750
    height: 360

    Rectangle {
        anchors.fill: parent
        radius: VxTheme.radius_large
        color: VxTheme.bg_raised
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: parent.radius
            color: parent.color
        }
    }
}
