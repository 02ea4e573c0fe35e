import QtQuick
import VxEngine
import Quorb

// The scene's model picker: a tall bottom sheet with the title, the scene's score against its
// budget, the models and bookmarks tabs, and one grid of model cards per tab.
TaskSelectModels {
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
    // Keeps taps off the page below.
    VxAbstractButton {
        anchors.fill: parent
        anchors.leftMargin: -VxCanvas.side
        anchors.rightMargin: -VxCanvas.side
    }

    Item {
        id: sheet
        property real progress: 0
        property point origin_pos
        property int dialog_type: 2
        width: parent.width
        // Most of the canvas, leaving the top of the scene in view.
        height: Math.round(parent.height * 0.78)
        y: parent.height - height
        transform: Translate { y: (1 - sheet.progress) * sheet.height }

        VxAbstractButton { anchors.fill: parent }
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -VxTheme.radius_large
            radius: VxTheme.radius_large
            color: VxTheme.bg_raised
        }

        Item {
            id: head
            width: parent.width
            height: 112
            VxLabel {
                anchors.centerIn: parent
                text: "LOC_CLICK_TO_SELECT_MODEL"
                font_size: VxTheme.font_title
                font_weight: VxTheme.weight_bold
                color: VxTheme.text
            }
            VxBgButton {
                objectName: "BtnClose"
                anchors.right: parent.right
                anchors.rightMargin: VxTheme.space_s
                anchors.verticalCenter: parent.verticalCenter
                width: VxTheme.icon_size
                height: VxTheme.icon_size
                texture: "qrc:/assets/icons/close.svg"
            }
        }

        Item {
            id: bar
            anchors.top: head.bottom
            width: parent.width
            height: 88
            Row {
                x: VxTheme.page_margin
                anchors.verticalCenter: parent.verticalCenter
                spacing: VxTheme.space_s
                HeaderTabItem {
                    objectName: "TabModels"
                    index: 0
                    width: 180
                    height: 72
                    icon_img: "qrc:/assets/icons/model.svg"
                    content: "LOC_MINE_MODELS"
                }
                HeaderTabItem {
                    objectName: "TabMarks"
                    index: 1
                    width: 180
                    height: 72
                    icon_img: "qrc:/assets/icons/star.svg"
                    content: "LOC_MINE_MARKS"
                }
            }
            // The scene's points against its budget.
            Rectangle {
                anchors.right: parent.right
                anchors.rightMargin: VxTheme.page_margin
                anchors.verticalCenter: parent.verticalCenter
                width: score.width + 2 * VxTheme.space_m
                height: 56
                radius: height / 2
                color: VxTheme.bg_overlay
                VxLabel {
                    id: score
                    objectName: "LabelScore"
                    anchors.centerIn: parent
                    text: "0/200"
                    font_size: VxTheme.font_body
                    font_weight: VxTheme.weight_bold
                    color: VxTheme.text
                }
            }
        }

        VxSafeArea {
            id: lists
            anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
            ingore_t: true

            VxListView {
                objectName: "ListModels"
                anchors.fill: parent
                anchors.bottomMargin: lists.margin_bottom
                list_type: VxConstants.EDIT_SELECT_MODELS
                item_res: "widgets/task/task_item"
                columns: 3
                in_dialog: true
                margin_top: VxTheme.space_s
                margin_left: VxTheme.page_margin
                margin_right: VxTheme.page_margin
                empty_hint: "LOC_MINE_EMPTY_MODELS"
                visible: false
            }
            VxListView {
                objectName: "ListMarks"
                anchors.fill: parent
                anchors.bottomMargin: lists.margin_bottom
                list_type: VxConstants.EDIT_SELECT_MARKS
                item_res: "widgets/task/task_item"
                columns: 3
                in_dialog: true
                margin_top: VxTheme.space_s
                margin_left: VxTheme.page_margin
                margin_right: VxTheme.page_margin
                empty_hint: "LOC_MINE_EMPTY_MARKS"
                visible: false
            }
        }
    }
}
