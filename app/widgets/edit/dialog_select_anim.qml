import QtQuick
import VxEngine
import Quorb

// The animation picker: a bottom sheet with the preview of the chosen animation (its cover
// until its video plays), the catalogue as a grid of tiles and the add button with its price.
DialogSelectAnim {
    id: dialog
    anim_node: sheet
    anim_type: VxDialogBase.BOTTOM_SLIDE

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: -VxCanvas.side
        anchors.rightMargin: -VxCanvas.side
        color: VxTheme.scrim
        opacity: dialog.backdrop_opacity
    }
    // A tap above the sheet.
    VxAbstractButton {
        objectName: "BtnMask"
        anchors.fill: parent
    }

    Item {
        id: sheet
        property real progress: 0
        property point origin_pos
        property int dialog_type: 2
        width: parent.width
        // The sheet leaves a strip of the page above it at every canvas height.
        height: Math.min(parent.height - 96, 1320)
        y: parent.height - height
        transform: Translate { y: (1 - sheet.progress) * sheet.height }

        // Takes the taps on the sheet, so they do not reach the mask.
        VxAbstractButton { anchors.fill: parent }
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -VxTheme.radius_large
            radius: VxTheme.radius_large
            color: VxTheme.bg_raised
        }

        VxLabel {
            id: title
            x: VxTheme.page_margin
            y: VxTheme.space_l
            width: parent.width - 2 * VxTheme.page_margin
            horizontal_alignment: Text.AlignHCenter
            text: "LOC_SELECT_ANIM_TITLE"
            font_size: VxTheme.font_title
            font_weight: VxTheme.weight_bold
            color: VxTheme.text
        }
        VxBgButton {
            objectName: "BtnClose"
            anchors { top: parent.top; right: parent.right; margins: VxTheme.space_s }
            width: VxTheme.icon_size
            height: VxTheme.icon_size
            texture: "qrc:/assets/icons/close.svg"
        }

        // The preview: a square-ish stage that takes about a third of the sheet.
        Rectangle {
            id: preview
            anchors { horizontalCenter: parent.horizontalCenter; top: title.bottom; topMargin: VxTheme.space_m }
            height: Math.max(260, Math.min(560, sheet.height * 0.36))
            width: Math.min(parent.width - 2 * VxTheme.page_margin, height * 1.3)
            radius: VxTheme.radius_large
            color: "#1B1A21"
            border.color: VxTheme.divider
            clip: true

            Image {
                objectName: "TextureCover"
                anchors.fill: parent
                anchors.margins: 2
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                visible: false
            }
            VxLayout {
                anchors.fill: parent
                anchors.margins: 2
                layout: "widgets/common/vx_video_view"
                onItem_changed: if (item) {
                    item.objectName = "VideoView"
                    item.show_shadow = false
                    item.aspect_mode = VxVideoView.CENTERED
                    item.visible = false
                }
            }
            VxLayout {
                objectName: "TextureLoading"
                anchors.centerIn: parent
                width: 56
                height: 56
                layout: "widgets/common/small_loading_view"
                visible: false
                onItem_changed: if (item) {
                    item.width = 56
                    item.height = 56
                }
            }
        }

        VxListView {
            objectName: "ListView"
            anchors { left: parent.left; right: parent.right; top: preview.bottom; topMargin: VxTheme.space_s; bottom: btn_row.top }
            list_type: VxConstants.ANIM_BIPED_1
            item_res: "widgets/edit/task_anim_item"
            columns: 4
            h_separation: 12
            v_separation: 12
            margin_top: VxTheme.space_s
            margin_left: VxTheme.page_margin
            margin_right: VxTheme.page_margin
            margin_bottom: VxTheme.space_s
            in_dialog: true
            clip: true
            visible: false
        }

        Item {
            id: btn_row
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: VxTheme.button_height + 2 * VxTheme.space_l
            VxButton {
                objectName: "BtnAnim"
                x: VxTheme.page_margin
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 2 * VxTheme.page_margin
                btn_size: VxBtnConstants.LARGE
                btn_color: VxBtnConstants.COLORFUL
                content: "LOC_SELECT_ANIM_ADD"
                btn_name: "select_anim_btn_add"
            }
        }

        CreditView {
            objectName: "CreditView"
            is_price: true
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        }
    }
}
