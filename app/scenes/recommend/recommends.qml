import QtQuick
import VxEngine
import Quorb

// All recommended collections, two (three on tablets) to a row.
Recommends {
    id: page
    width: 750
    height: 1334
    page: 15 // RECOMMENDS
    post_enter: true
    post_exit: true

    Rectangle {
        anchors.fill: parent
        color: VxTheme.bg
    }
    VxLayout {
        id: header
        width: parent.width
        layout: "widgets/common/vx_header"
        onItem_changed: {
            if (!item) return
            item.title = "LOC_RECOMMENDS"
            item.margin_top = true
        }
    }
    VxListView {
        objectName: "ListView"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        list_type: VxConstants.RECOMMEND
        item_res: "widgets/recommend/recommend_item"
        columns: 2
        margin_left: VxTheme.page_margin
        margin_right: VxTheme.page_margin
        margin_top: VxTheme.space_s
        visible: false
    }
}
