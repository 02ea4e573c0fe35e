import QtQuick
import VxEngine
import Quorb

// A gallery picture: its cover in a rounded frame. In the home's row it is 320 high and as
// wide as the picture; in the gallery lists as wide as its column.
GalleryItem {
    id: tile
    readonly property bool in_row: type === VxConstants.HOME_GALLERY
    implicitWidth: in_row ? (cover.item && cover.item.implicitWidth > 0 ? cover.item.implicitWidth : 240) : 300
    implicitHeight: cover.item && cover.item.implicitHeight > 0 ? cover.item.implicitHeight : (in_row ? 320 : 300)

    VxMaterial { id: rounded; corner_radius: VxTheme.radius_large }

    VxLayout {
        id: cover
        objectName: "Cover"
        layout: "widgets/common/vx_cover"
        width: tile.in_row ? (item && item.implicitWidth > 0 ? item.implicitWidth : 240) : tile.width
        height: item && item.implicitHeight > 0 ? item.implicitHeight : (tile.in_row ? 320 : 300)
        onItem_changed: if (item) {
            item.cover_material = rounded
            item.corner_radius = VxTheme.radius_large
            item.img_type = AssetManager.GALLERY
        }
    }
}
