import QtQuick
import VxEngine
import Quorb

// The earlier image input with its own creation list (nothing in the app opens it).
ImageCreateView {
    id: view
    width: 750
    height: 1334

    Column {
        id: column
        x: VxTheme.page_margin
        width: parent.width - 2 * VxTheme.page_margin
        spacing: VxTheme.space_s

        Row {
            id: picker
            objectName: "ImagePickerWrapper"
            width: parent.width
            height: 300
            spacing: VxTheme.space_s
            Item {
                objectName: "BtnImgWrapper"
                width: (picker.width - picker.spacing) / 2
                height: parent.height
                VxLayout {
                    anchors.fill: parent
                    layout: "widgets/create/image_create_item"
                    onItem_changed: if (item) {
                        item.objectName = "BtnImg"
                        item.icon_img = "qrc:/assets/icons/gallery.svg"
                        item.content = "LOC_GALLERY"
                        item.btn_name = "image_create_btn_gallery"
                    }
                }
            }
            Item {
                objectName: "BtnCameraWrapper"
                width: (picker.width - picker.spacing) / 2
                height: parent.height
                VxLayout {
                    anchors.fill: parent
                    layout: "widgets/create/image_create_item"
                    onItem_changed: if (item) {
                        item.objectName = "BtnCamera"
                        item.icon_img = "qrc:/assets/icons/camera.svg"
                        item.content = "LOC_CAMERA"
                        item.btn_name = "image_create_btn_camera"
                    }
                }
            }
        }

        Item {
            objectName: "RollImageWrapper"
            width: parent.width
            height: 300
            visible: false
            clip: true
            Rectangle {
                anchors.fill: parent
                radius: VxTheme.radius_large
                color: "#1B1A21"
                border.color: VxTheme.divider
            }
            VxImage {
                objectName: "TextureRoll"
                anchors.fill: parent
                anchors.margins: 2
                fill_mode: VxTexture.FIT
                corner_radius: VxTheme.radius_large
            }
            VxLayout {
                objectName: "LoadingIcon"
                anchors.centerIn: parent
                width: 64
                height: 64
                scale: 2
                layout: "widgets/common/small_loading_view"
            }
            VxBgButton {
                objectName: "BtnDel"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: VxTheme.space_s
                width: 64
                height: 64
                texture: "qrc:/assets/icons/delete.svg"
                btn_name: "image_create_btn_delete"
            }
        }

        Row {
            width: parent.width
            spacing: VxTheme.space_s
            VxButton {
                objectName: "BtnRoll"
                width: (parent.width - parent.spacing) / 2
                btn_size: VxBtnConstants.MINI
                btn_color: VxBtnConstants.GRAY
                font_size: VxTheme.font_small
                left_icon: "qrc:/assets/icons/roll.svg"
                content: "LOC_ROLL"
                btn_name: "image_create_btn_roll"
            }
            VxBgButton {
                objectName: "BtnSetting"
                width: (parent.width - parent.spacing) / 2
                height: 64
                texture: "qrc:/assets/icons/settings.svg"
                btn_name: "image_create_btn_setting"
            }
        }

        VxBgButton {
            objectName: "BtnCreate"
            width: parent.width
            height: 96
            btn_name: "btn_create_bty_image"
            Rectangle {
                anchors.fill: parent
                z: -1
                radius: height / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#7B5CFF" }
                    GradientStop { position: 1; color: "#3FA9F5" }
                }
            }
            Row {
                anchors.centerIn: parent
                spacing: VxTheme.space_s
                VxLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "LOC_CREATE"
                    font_size: VxTheme.font_body
                    font_weight: VxTheme.weight_bold
                    color: VxTheme.text
                }
                CreditView {
                    objectName: "CreditView"
                    anchors.verticalCenter: parent.verticalCenter
                    is_price: true
                }
            }
        }
    }

    VxListView {
        objectName: "CreateListView"
        anchors { left: parent.left; right: parent.right; top: column.bottom; topMargin: VxTheme.space_m; bottom: parent.bottom }
        list_type: VxConstants.IMAGE_CREATE
        item_res: "widgets/task/create_task_item"
        columns: 2
        margin_left: VxTheme.page_margin
        margin_right: VxTheme.page_margin
        empty_hint: "LOC_NO_CREATIONS"
        visible: false
    }
}
