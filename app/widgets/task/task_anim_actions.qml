import QtQuick
import Quorb

// The animation panel: the count of added animations and the add button on top, the tiles in a
// grid (or the empty hint), and the download button with the animations below.
TaskAnimActions {
    id: panel
    objectName: "task_anim_actions"
    width: 750
    height: 420

    Rectangle {
        anchors.fill: parent
        radius: VxTheme.radius_large
        color: VxTheme.bg_raised
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: parent.radius
            color: parent.color
        }
    }

    Item {
        id: top_row
        x: VxTheme.page_margin
        y: VxTheme.space_m
        width: parent.width - 2 * VxTheme.page_margin
        height: 72
        VxLabel {
            objectName: "label_anim_hint"
            anchors.verticalCenter: parent.verticalCenter
            font_size: VxTheme.font_body
            color: VxTheme.text_secondary
        }
        VxButton {
            objectName: "btn_add_anim"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: 200
            height: 64
            content: "LOC_ADD_ANIMATION"
            btn_name: "actions_btn_add_anim"
        }
    }

    VxLabel {
        objectName: "label_empty"
        anchors { horizontalCenter: parent.horizontalCenter; top: top_row.bottom; topMargin: 72 }
        text: "LOC_NO_ANIMATION_YET"
        font_size: VxTheme.font_body
        color: VxTheme.text_secondary
    }

    Flow {
        objectName: "list_view"
        anchors { left: top_row.left; right: top_row.right; top: top_row.bottom; topMargin: VxTheme.space_m }
        spacing: VxTheme.space_s
        visible: false
    }

    VxBgButton {
        objectName: "btn_download"
        anchors { right: parent.right; bottom: parent.bottom; rightMargin: VxTheme.page_margin; bottomMargin: VxTheme.space_m }
        width: 72
        height: 72
        texture: "qrc:/assets/icons/viewer_download.svg"
        btn_name: "actions_btn_download"
    }
}
