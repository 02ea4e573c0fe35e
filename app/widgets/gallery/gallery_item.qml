import QtQuick
import VxEngine
import Quorb

// A gallery picture: its cover, as tall as the picture's aspect makes it.
GalleryItem {
    id: tile
    width: 334
    implicitHeight: 334

    VxLayout {
        anchors.fill: parent
        layout: "widgets/common/vx_cover"
        onItem_changed: if (item) {
            item.objectName = "VxCover"
            item.img_type = 12 // AssetManager.GALLERY
            item.corner_radius = VxTheme.radius
        }
    }
}
