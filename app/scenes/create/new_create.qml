import QtQuick
import VxEngine
import Quorb

// The create page: the image input and the prompt panel, the generation settings in short, and
// the creations of this device below them, all in one scrolling list.
PageNewCreate {
    id: page
    width: 750
    height: 1334
    page: 19 // NEW_CREATE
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
        layout: "widgets/common/vx_header"
        onItem_changed: {
            if (!item) return
            item.title = "LOC_CREATE"
            item.margin_top = true
        }
    }

    VxListView {
        objectName: "CreateListView"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        list_type: VxConstants.IMAGE_CREATE
        item_res: "widgets/task/create_task_item"
        columns: 2
        margin_top: 0
        margin_left: VxTheme.page_margin
        margin_right: VxTheme.page_margin
        empty_hint: "LOC_NO_CREATIONS"
        visible: false
        header_view: header_host
    }

    // The list's header: moved into the list when it is ready.
    Item {
        id: header_host
        width: page.width
        implicitHeight: header_column.height + VxTheme.space_m
        height: implicitHeight

        Column {
            id: header_column
            objectName: "ImageCreateHeader"
            y: VxTheme.space_s
            width: parent.width
            spacing: VxTheme.space_s

            VxLabel {
                width: parent.width
                wrap: true
                text: "LOC_CREATE_HINT"
                font_size: VxTheme.font_small
                color: VxTheme.text_secondary
            }
            // (the image task widget is put here, as the second child)
            VxLayout {
                width: parent.width
                height: item ? item.height : 0
                layout: "widgets/create/create_img_widget"
            }
            Row {
                spacing: VxTheme.space_s
                Rectangle {
                    width: faces.width + 2 * VxTheme.space_s
                    height: 48
                    radius: 24
                    color: VxTheme.bg_raised
                    VxLabel {
                        id: faces
                        objectName: "LabelFaces"
                        anchors.centerIn: parent
                        font_size: VxTheme.font_caption
                        color: VxTheme.text_secondary
                    }
                }
                Rectangle {
                    width: texture.width + 2 * VxTheme.space_s
                    height: 48
                    radius: 24
                    color: VxTheme.bg_raised
                    VxLabel {
                        id: texture
                        objectName: "LabelTexture"
                        anchors.centerIn: parent
                        font_size: VxTheme.font_caption
                        color: VxTheme.text_secondary
                    }
                }
            }
            VxLabel {
                text: "LOC_MY_CREATIONS"
                font_size: VxTheme.font_body
                font_weight: VxTheme.weight_bold
                color: VxTheme.text
            }
        }
    }
}
