import QtQuick
Rectangle {
    property string list_item_class: "GalleryItem"
    property string url
    property var thumb_hash
    property int type: -1
    implicitHeight: 160
}
