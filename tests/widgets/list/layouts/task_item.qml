import QtQuick
// A task card stand-in: what the list sets on it, kept for the test to read.
Rectangle {
    property string list_item_class: "TaskItem"
    property var info
    property int type: -1
    property bool already_selected: false
    property var scene_current_score
    property var scene_total_score
    property bool event_apply_pick_mode: false
    implicitHeight: 120
    color: "#333"
}
