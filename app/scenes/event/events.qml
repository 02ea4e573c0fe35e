import QtQuick
import VxEngine
import Quorb

// The events page: a header over one column of event cards.
Events {
    id: page
    width: 750
    height: VxCanvas.height // the router sizes every page to the canvas
    page: 21 // EVENTS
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
        onItem_changed: {
            if (!item) return
            item.title = "LOC_EVENTS"
            item.margin_top = true
            item.page = 21
        }
    }

    VxListView {
        objectName: "ListEvents"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        visible: false
        list_type: VxConstants.EVENTS
        item_res: "widgets/event/event_item"
        columns: 1
        v_separation: VxTheme.space_m
        margin_top: VxTheme.space_m
        margin_left: VxTheme.page_margin
        margin_right: VxTheme.page_margin
        margin_bottom: VxTheme.space_xl
        empty_hint: "LOC_EVENTS_EMPTY"
    }
}
