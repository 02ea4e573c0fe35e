import QtQuick
import VxEngine
import Quorb

// An image of a collection: its cover, as tall as the picture's aspect makes it.
RecommendImgItem {
    id: tile
    width: 334
    implicitHeight: 334

    VxLayout {
        anchors.fill: parent
        layout: "widgets/common/vx_cover"
        onItem_changed: if (item) {
            item.objectName = "VxCover"
            item.img_type = 8 // AssetManager.RECOMMEND_COVER
            item.corner_radius = VxTheme.radius
        }
    }
}
