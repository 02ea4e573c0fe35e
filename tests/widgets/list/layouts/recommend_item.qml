import QtQuick
Rectangle {
    property string list_item_class: "RecommendItem"
    property var info
    property int type: -1
    implicitHeight: 200
}
