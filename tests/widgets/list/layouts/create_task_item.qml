import QtQuick
Rectangle {
    property string list_item_class: "CreateTaskItem"
    property var info
    property int type: -1
    implicitHeight: 120
}
