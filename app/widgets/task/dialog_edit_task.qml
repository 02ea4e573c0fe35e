import QtQuick
import VxEngine
import Quorb

// The edit sheet's content: the model's cover with the rig state over its corner (the binding
// progress while an auto-rig runs, a badge once rigged), then the three rows.
DialogEditTask {
    id: sheet
    width: parent ? parent.width : 654
    height: column.height

    Column {
        id: column
        width: parent.width
        spacing: VxTheme.space_m
        topPadding: VxTheme.space_s

        // The cover gives way on short canvases (a 4:3 tablet, a landscape window), so the
        // sheet keeps clear of the page's header there.
        Item {
            width: parent.width
            height: Math.max(200, Math.min(300, VxCanvas.height * 0.3 - 100))

            Rectangle {
                anchors.fill: parent
                radius: VxTheme.radius_large
                color: "#1B1A21"
                border.color: VxTheme.divider
            }
            VxImage {
                objectName: "cover"
                anchors.fill: parent
                anchors.margins: 2
                fill_mode: VxTexture.FIT
                corner_radius: VxTheme.radius_large
            }
            Image {
                objectName: "icon_rig"
                anchors { right: parent.right; top: parent.top; margins: VxTheme.space_s }
                width: 56
                height: 56
                source: "qrc:/assets/icons/rigged.svg"
                sourceSize: Qt.size(112, 112)
                visible: false
            }
            Rectangle {
                objectName: "binding_group"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: VxTheme.space_s }
                height: 72
                radius: VxTheme.radius
                color: Qt.rgba(0, 0, 0, 0.55)
                visible: false
                VxLabel {
                    objectName: "label_binding"
                    x: VxTheme.space_s
                    y: 8
                    font_size: VxTheme.font_small
                    color: VxTheme.text
                }
                Item {
                    id: binding
                    objectName: "binding_progress"
                    property real value: 0
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: VxTheme.space_s }
                    height: 10
                    Rectangle {
                        anchors.fill: parent
                        radius: 5
                        color: VxTheme.bg_overlay
                    }
                    Rectangle {
                        width: parent.width * Math.max(0, Math.min(1, binding.value / 100))
                        height: parent.height
                        radius: 5
                        color: VxTheme.accent
                    }
                }
            }
        }

        VxLayout {
            width: parent.width
            height: 128
            layout: "widgets/home/home_news_item"
            onItem_changed: if (item) {
                item.objectName = "row_background"
                item.btn_name = "edit_task_background"
                item.info = info_background
            }
            BannerInfo {
                id: info_background
                title: "LOC_EDIT_BACKGROUND"
                description: "LOC_EDIT_BACKGROUND_DESC"
                icon: "assets/icons/edit_background.svg"
            }
        }
        VxLayout {
            width: parent.width
            height: 128
            layout: "widgets/home/home_news_item"
            onItem_changed: if (item) {
                item.objectName = "row_texture"
                item.btn_name = "edit_task_texture"
                item.info = info_texture
            }
            BannerInfo {
                id: info_texture
                title: "LOC_EDIT_TEXTURE"
                description: "LOC_EDIT_TEXTURE_DESC"
                icon: "assets/icons/edit_texture.svg"
            }
        }
        VxLayout {
            width: parent.width
            height: 128
            layout: "widgets/home/home_news_item"
            onItem_changed: if (item) {
                item.objectName = "row_animation"
                item.btn_name = "edit_task_animation"
                item.info = info_animation
            }
            BannerInfo {
                id: info_animation
                title: "LOC_EDIT_ANIMATION"
                description: "LOC_EDIT_ANIMATION_DESC"
                icon: "assets/icons/edit_animation.svg"
            }
        }
    }
}
