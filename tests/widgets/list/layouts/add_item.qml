import QtQuick
Rectangle {
    property string list_item_class: "EditAddItem"
    property int list_type: -1
    property bool from_task_detail: false
    property string detail_task_id
    implicitHeight: 100
}
