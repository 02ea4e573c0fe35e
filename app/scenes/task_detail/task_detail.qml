import QtQuick
import VxEngine
import Quorb

// The task detail page: the viewer fills the page; the header with the back button and the
// share button lie over its top.
TaskDetail {
    id: page
    width: 750
    height: 1334
    page: 2 // TASK_DETAIL
    post_enter: true
    post_exit: true

    Rectangle {
        anchors.fill: parent
        color: VxTheme.bg
    }

    VxLayout {
        anchors.fill: parent
        layout: "scenes/task_detail/task_model"
    }

    // Covers the page while it slides; fades away once it has slid in.
    Rectangle {
        objectName: "bg_normal"
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#1a1922" }
            GradientStop { position: 1.0; color: VxTheme.bg }
        }
    }

    VxLayout {
        id: header
        width: parent.width
        layout: "widgets/common/vx_header"
        onItem_changed: {
            if (!item) return
            item.objectName = "header"
            item.margin_top = true
            item.show_line = false
            item.page = 2
            item.report_event = true
        }
    }

    TaskBtnShare {
        objectName: "task_share"
        anchors { right: parent.right; rightMargin: VxTheme.space_m; top: header.bottom; topMargin: VxTheme.space_s }
        width: 88
        height: 88
        VxLayout {
            anchors.fill: parent
            layout: "widgets/task/viewer_button"
            onItem_changed: if (item) { item.icon = "qrc:/assets/icons/viewer_share.svg"; item.btn_name = "detail_btn_share"; item.pressed.connect(parent.on_share) }
        }
    }
}
