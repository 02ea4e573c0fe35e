import QtQuick
import VxEngine
import Quorb

// The saved-scene page: a header over the saved-scene grid.
MyPlace {
    id: page
    width: 750
    height: VxCanvas.height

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
            item.title = "LOC_EDIT_MY_SCENES"
        }
    }

    VxListView {
        objectName: "ListPage"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        list_type: VxConstants.MY_TASK_PLACE
        item_res: "widgets/edit/edit_back_ground_item"
        columns: 2
        margin_top: VxTheme.space_s
        margin_left: VxTheme.page_margin
        margin_right: VxTheme.page_margin
        visible: false
    }
}
