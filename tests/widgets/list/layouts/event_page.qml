import QtQuick
import Quorb
import VxEngine

// An event card for the banner: its banner picture over the whole page.
Item {
    id: page
    property var entry
    property QtObject vx_cover: cover.item
    property int clicks: 0
    function set_data(d) {
        entry = d
        cover.item.image_size_mode = VxCover.FILL
        cover.item.set_img_mode()
        cover.item.cover_material = rounded
        cover.item.set_img_data(d.data.banner, "event_" + d.id, ({}))
    }
    function on_click() { clicks++ }

    VxMaterial { id: rounded; corner_radius: 24 }
    VxLayout {
        id: cover
        layout: "widgets/common/vx_cover"
        anchors.fill: parent
        anchors.leftMargin: 32
        anchors.rightMargin: 32
    }
    Text {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: 64
        anchors.bottomMargin: 56
        text: page.entry ? page.entry.title : ""
        color: "white"
        font.pixelSize: 40
        font.bold: true
    }
}
