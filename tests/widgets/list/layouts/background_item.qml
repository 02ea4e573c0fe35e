import QtQuick
Rectangle {
    property string list_item_class: "EditBackGroundItem"
    property var entry
    property int list_type: -1
    property string image_path
    property string btn_name
    property bool from_task_detail: false
    property string detail_task_id
    function set_data(d) { entry = d }
    implicitHeight: 100
}
