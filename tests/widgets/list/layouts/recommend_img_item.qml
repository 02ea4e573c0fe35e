import QtQuick
Rectangle {
    property string list_item_class: "RecommendImgItem"
    property string url
    property var thumb_hash
    implicitHeight: 160
}
