import QtQuick
import VxEngine
import Quorb

// A featured collection: the header, the collection's description, and its works in two
// columns of featured cards.
FeaturedPage {
    id: page
    width: 750
    height: VxCanvas.height // the router sizes every page to the canvas
    page: 7 // FEATURED_DETAIL
    post_enter: true
    post_exit: true

    Rectangle {
        anchors.fill: parent
        color: VxTheme.bg
    }

    VxLayout {
        id: header
        objectName: "Header"
        width: parent.width
        z: 1
        layout: "widgets/common/vx_header"
        onItem_changed: {
            if (!item) return
            item.margin_top = true
            item.page = 7
        }
    }

    Item {
        id: intro
        anchors { left: parent.left; right: parent.right; top: header.bottom }
        height: description.visible ? description.implicitHeight + VxTheme.space_m : 0
        VxLabel {
            id: description
            objectName: "LabelDescription"
            x: VxTheme.page_margin
            width: parent.width - 2 * VxTheme.page_margin
            wrap: true
            visible: false
            font_size: VxTheme.font_body
            color: VxTheme.text_secondary
        }
    }

    VxListView {
        objectName: "ListFeatured"
        anchors { left: parent.left; right: parent.right; top: intro.bottom; bottom: parent.bottom }
        visible: false
        list_type: VxConstants.FEATURED_COLLECTION
        item_res: "widgets/home/featured_item"
        columns: 2
        h_separation: 20
        v_separation: 20
        margin_top: VxTheme.space_s
        margin_left: VxTheme.page_margin
        margin_right: VxTheme.page_margin
        margin_bottom: VxTheme.space_xl
    }
}
