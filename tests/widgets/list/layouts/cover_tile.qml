import QtQuick
import Quorb
import VxEngine

// A picture tile of the feed: a cover as wide as the tile, as tall as its picture's aspect.
Item {
    id: tile
    property string list_item_class: "GalleryItem"
    property string url
    property var thumb_hash: ({})
    property int type: -1
    implicitWidth: 300
    implicitHeight: cover.item ? Math.max(cover.item.implicitHeight, 1) : 300

    VxMaterial { id: rounded; corner_radius: 24 }
    VxLayout {
        id: cover
        layout: "widgets/common/vx_cover"
        width: parent.width
        height: item ? item.implicitHeight : 0
    }
    // The list sets the type last.
    onTypeChanged: {
        cover.item.cover_material = rounded
        cover.item.set_img_data(url, "tile_" + url.split("?")[0].split("/").pop(), thumb_hash)
    }
}
