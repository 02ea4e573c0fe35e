import QtQuick
Rectangle {
    property string list_item_class: "FeaturedItem"
    property var info
    implicitHeight: 200
}
