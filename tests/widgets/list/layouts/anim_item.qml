import QtQuick
Rectangle {
    property string list_item_class: "TaskAnimItem"
    property var entry
    property bool from_dialog: false
    function set_data(d) { entry = d }
    implicitHeight: 100
}
