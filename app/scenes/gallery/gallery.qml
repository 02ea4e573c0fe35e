import QtQuick
import VxEngine
import Quorb

// The gallery: a header (tap it to switch lists) over two waterfall lists of pictures, one shown.
GalleryPage {
    id: page
    width: 750
    height: VxCanvas.height // the router sizes every page to the canvas
    page: 18 // GALLERY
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
            item.page = 18
        }
    }

    VxFlowView {
        objectName: "ListGallery"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        visible: false
        list_type: VxConstants.GALLERY
        item_res: "widgets/gallery/gallery_item"
        enable_even_distribution: true
        h_separation: 18
        v_separation: 18
        margin_top: VxTheme.space_s
        margin_left: VxTheme.page_margin
        margin_right: VxTheme.page_margin
        empty_hint: "LOC_GALLERY_EMPTY"
    }
    VxFlowView {
        objectName: "ListCollections"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        visible: false
        list_type: VxConstants.MY_COLLECTIONS
        item_res: "widgets/gallery/gallery_item"
        h_separation: 18
        v_separation: 18
        margin_top: VxTheme.space_s
        margin_left: VxTheme.page_margin
        margin_right: VxTheme.page_margin
        empty_hint: "LOC_MY_PICTURES_EMPTY"
    }
}
