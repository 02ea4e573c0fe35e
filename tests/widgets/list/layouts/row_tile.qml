import QtQuick
import Quorb
import VxEngine

// A picture tile of a horizontal row: 320 high, as wide as its picture's aspect.
Item {
    id: tile
    property string list_item_class: "GalleryItem"
    property string url
    property var thumb_hash: ({})
    property int type: -1
    implicitHeight: 320
    implicitWidth: cover.item && cover.item.implicitWidth > 0 ? cover.item.implicitWidth : 240

    VxMaterial { id: rounded; corner_radius: 24 }
    VxLayout {
        id: cover
        layout: "widgets/common/vx_cover"
        width: item && item.implicitWidth > 0 ? item.implicitWidth : 240
        height: 320
    }
    onTypeChanged: {
        cover.item.cover_material = rounded
        cover.item.image_size_mode = VxCover.FILL_HEIGHT
        cover.item.image_size = Qt.size(0, 320)
        cover.item.set_img_data(url, "row_" + url.split("/").pop(), thumb_hash)
    }
}
