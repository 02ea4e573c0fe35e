import QtQuick
import VxEngine
import Quorb

// The background list page: a header over the add tile and the built-in backgrounds.
DialogEditBackgroundList {
    id: page
    width: 750
    height: VxCanvas.height
    page: 10 // EDIT_BACKGROUND_LIST
    post_enter: true
    post_exit: true

    Rectangle {
        anchors.fill: parent
        color: VxTheme.bg
    }

    VxLayout {
        id: header
        width: parent.width
        z: 1
        layout: "widgets/common/vx_header"
        onItem_changed: if (item) {
            item.margin_top = true
            item.page = 10
            item.title = "LOC_EDIT_BACKGROUND"
        }
    }

    VxListView {
        objectName: "ListBackgrounds"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        list_type: VxConstants.BACKGROUND_IMAGE
        item_res: "widgets/edit/edit_back_ground_item"
        columns: 3
        margin_top: VxTheme.space_s
        margin_left: VxTheme.page_margin
        margin_right: VxTheme.page_margin
        visible: false
    }
}
