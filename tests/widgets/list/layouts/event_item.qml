import QtQuick
Rectangle {
    property string list_item_class: "EventItem"
    property var entry
    property bool not_banner: false
    function set_data(d) { entry = d }
    implicitHeight: 200
}
