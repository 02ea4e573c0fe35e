import QtQuick
import VxEngine
import Quorb

// The privacy page: a header with the back button over a scrolling text.
PrivacyPage {
    id: page
    width: 750
    height: VxCanvas.height // the router sizes every page to the canvas
    page: 5 // PRIVACY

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
            item.title = "LOC_PRIVACY_POLICY"
            item.margin_top = true
        }
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        anchors.topMargin: VxTheme.space_m
        contentHeight: body.height + VxTheme.space_xl * 2
        clip: true

        Column {
            id: body
            x: VxTheme.page_margin
            width: parent.width - 2 * VxTheme.page_margin
            spacing: VxTheme.space_m

            VxLabel {
                width: parent.width
                wrap: true
                text: "LOC_PRIVACY_PAGE_TITLE"
                font_size: VxTheme.font_title
                font_weight: VxTheme.weight_bold
                color: VxTheme.text
            }
            VxLabel {
                width: parent.width
                wrap: true
                text: "LOC_PRIVACY_PAGE_BODY"
                font_size: VxTheme.font_body
                color: VxTheme.text_secondary
            }
        }
    }
}
