import QtQuick
import Quorb

// The ground picker: a sheet along the bottom with a title, a close button and the six grounds.
TaskPlaceList {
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
    VxAbstractButton {
        anchors.fill: parent
        anchors.leftMargin: -VxCanvas.side
        anchors.rightMargin: -VxCanvas.side
        onPressed: dialog._on_close(VxDialogBase.CLOSE)
    }

    Item {
        id: sheet
        property real progress: 0
        property point origin_pos
        property int dialog_type: 2
        width: parent.width
        // Two columns of square tiles (three on tablets) under the title, at most most of the
        // canvas (the list scrolls then).
        readonly property int columns: places.columns
        readonly property real tile: (width - 2 * VxTheme.page_margin - (columns - 1) * 18) / columns
        readonly property real content: Math.ceil(6 / columns) * (tile + 18) + VxTheme.space_s + VxTheme.space_xl
        height: Math.min(parent.height * 0.86, title.y + title.height + VxTheme.space_s + content)
        y: parent.height - height
        transform: Translate { y: (1 - sheet.progress) * sheet.height }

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
            height: VxTheme.icon_size
            text: "LOC_TASK_PLACE_LIST_TITLE"
            horizontal_alignment: Text.AlignHCenter
            vertical_alignment: Text.AlignVCenter
            font_size: VxTheme.font_title
            font_weight: VxTheme.weight_bold
        }
        VxBgButton {
            objectName: "BtnClose"
            anchors.verticalCenter: title.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: VxTheme.space_s
            width: VxTheme.icon_size
            height: VxTheme.icon_size
            texture: "qrc:/assets/icons/close.svg"
            btn_name: "btn_task_place_list_close"
        }

        VxListView {
            id: places
            objectName: "ListPlaces"
            anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: parent.bottom }
            anchors.topMargin: VxTheme.space_s
            visible: false
            in_dialog: true
            list_type: VxConstants.TASK_PLACE_LIST
            item_res: "widgets/edit/edit_back_ground_item"
            columns: 2
            margin_top: VxTheme.space_s
            margin_left: VxTheme.page_margin
            margin_right: VxTheme.page_margin
            margin_bottom: VxTheme.space_xl
        }
    }
}
