import QtQuick
import VxEngine
import Quorb

// The my-models picker: two tabs (models, bookmarks) under the header, one list of finished
// model cards per tab.
DialogTaskMyModel {
    id: page
    width: 750
    height: VxCanvas.height
    page: 9 // EDIT_TASK_MY_MODELS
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
            item.title = "LOC_MY_MODELS_TITLE"
            item.margin_top = true
            item.page = 9
        }
    }

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: header.bottom }
        height: 104

        Row {
            x: VxTheme.page_margin
            anchors.verticalCenter: parent.verticalCenter
            spacing: VxTheme.space_s
            HeaderTabItem {
                objectName: "TabModels"
                index: 0
                width: 200
                height: 72
                icon_img: "qrc:/assets/icons/model.svg"
                content: "LOC_MINE_MODELS"
                btn_name: "edit_task_tab_models"
            }
            HeaderTabItem {
                objectName: "TabMarks"
                index: 1
                width: 200
                height: 72
                icon_img: "qrc:/assets/icons/star.svg"
                content: "LOC_MINE_MARKS"
                btn_name: "edit_task_tab_marks"
            }
        }

        VxLabel {
            objectName: "LabelFaces"
            anchors.right: parent.right
            anchors.rightMargin: VxTheme.page_margin
            anchors.verticalCenter: parent.verticalCenter
            text: ""
            font_size: VxTheme.font_small
            color: VxTheme.text_secondary
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }

        VxListView {
            objectName: "ListModels"
            anchors.fill: parent
            list_type: VxConstants.EDIT_MINE
            item_res: "widgets/task/task_item"
            columns: 2
            margin_top: VxTheme.space_s
            empty_hint: "LOC_MY_MODELS_EMPTY"
            visible: false
        }
        VxListView {
            objectName: "ListMarks"
            anchors.fill: parent
            list_type: VxConstants.EDIT_MARKS
            item_res: "widgets/task/task_item"
            columns: 2
            margin_top: VxTheme.space_s
            empty_hint: "LOC_MINE_EMPTY_MARKS"
            visible: false
        }
    }
}
