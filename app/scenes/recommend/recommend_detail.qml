import QtQuick
import VxEngine
import Quorb

// One collection: its header video (or poster) behind a waterfall of its images that scrolls up
// over it, with a floating back button.
RecommendDetail {
    id: page
    width: 750
    height: 1334
    page: 16 // RECOMMEND_DETAIL
    post_enter: true
    post_exit: true

    Rectangle {
        anchors.fill: parent
        color: VxTheme.bg
    }

    // The header area, darkened by the images that cover it.
    Item {
        id: header_area
        objectName: "HeaderArea"
        property real brightness: 1
        width: parent.width
        height: 640
        transformOrigin: Item.Top

        VxImage {
            objectName: "TextureCover"
            anchors.fill: parent
            corner_radius: 0
            fill_mode: VxTexture.CROP
        }
        VxLayout {
            anchors.fill: parent
            layout: "widgets/common/vx_video_view"
            onItem_changed: if (item) {
                item.objectName = "VideoView"
                item.visible = false
            }
        }
        Rectangle {
            anchors.fill: parent
            color: "#000000"
            opacity: 1 - header_area.brightness
        }
    }

    VxFlowView {
        objectName: "FlowView"
        anchors.fill: parent
        list_type: VxConstants.RECOMMEND
        item_res: "widgets/recommend/recommend_img_item"
        columns: 2
        margin_top: 600
        margin_left: VxTheme.page_margin
        margin_right: VxTheme.page_margin
        visible: false
    }

    // The bar over the header: back button, placed just above where the images begin.
    Item {
        id: bar_wrapper
        objectName: "HeaderBarWrapper"
        property real top_margin: 0
        y: top_margin
        width: parent.width
        height: header_bar.height
        VxLayout {
            id: header_bar
            objectName: "HeaderBar"
            width: parent.width
            layout: "widgets/common/vx_header"
            onItem_changed: {
                if (!item) return
                item.title = ""
                item.margin_top = true
                item.show_line = false
            }
        }
    }
}
