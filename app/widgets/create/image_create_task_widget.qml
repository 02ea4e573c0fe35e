import QtQuick
import VxEngine
import Quorb

// The image input on phones: the gallery and camera tiles (or the picture frame once there is an
// input), the roll, generate-image and settings buttons, and the create button with its price.
ImgCreateTaskWidget {
    id: widget
    width: 702
    height: column.height

    Column {
        id: column
        width: parent.width
        spacing: VxTheme.space_s

        Row {
            id: picker
            objectName: "ImagePickerWrapper"
            width: parent.width
            height: gallery_tile.height
            spacing: VxTheme.space_s
            Item {
                objectName: "BtnImgWrapper"
                width: (picker.width - picker.spacing) / 2
                height: gallery_tile.height
                VxLayout {
                    id: gallery_tile
                    width: parent.width
                    height: item ? item.height : 0
                    layout: "widgets/create/image_create_item"
                    onItem_changed: if (item) {
                        item.objectName = "BtnImg"
                        item.icon_img = "qrc:/assets/icons/gallery.svg"
                        item.content = "LOC_GALLERY"
                        item.btn_name = "image_create_btn_gallery"
                    }
                }
            }
            VxLayout {
                width: (picker.width - picker.spacing) / 2
                height: item ? item.height : 0
                layout: "widgets/create/image_create_item"
                onItem_changed: if (item) {
                    item.objectName = "BtnCamera"
                    item.icon_img = "qrc:/assets/icons/camera.svg"
                    item.content = "LOC_CAMERA"
                    item.btn_name = "image_create_btn_camera"
                }
            }
        }

        Item {
            id: frame
            objectName: "RollImageWrapper"
            width: parent.width
            height: 440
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
            Rectangle {
                objectName: "ImageMask"
                anchors.fill: parent
                radius: VxTheme.radius_large
                color: "#000000"
                opacity: 0
            }
            VxLayout {
                objectName: "LoadingIcon"
                anchors.centerIn: parent
                width: 64
                height: 64
                scale: 2
                layout: "widgets/common/small_loading_view"
            }
            Column {
                anchors.centerIn: parent
                spacing: VxTheme.space_s
                VxLayout {
                    id: optimize_spinner
                    objectName: "OptimizeLoading"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 32
                    height: 32
                    scale: 2.5
                    visible: false
                    layout: "widgets/common/small_loading_view"
                }
                VxLabel {
                    id: optimize_label
                    objectName: "LabelOptimize"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: false
                    text: "LOC_OPTIMIZING"
                    font_size: VxTheme.font_body
                    font_weight: VxTheme.weight_bold
                    color: VxTheme.text
                }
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
            VxLayout {
                id: optimize_host
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: VxTheme.space_s
                width: 120
                height: 132
                layout: "widgets/create/btn_optimize"
                onItem_changed: if (item) {
                    item.visible = false
                    item.btn_name = "image_create_btn_optimize"
                }
            }
        }

        Row {
            id: chips
            // The middle chip's caption is the longest: it gets the wider share.
            readonly property real share: (width - 2 * spacing) / 10
            width: parent.width
            spacing: VxTheme.space_s
            VxButton {
                objectName: "BtnRoll"
                width: 3 * chips.share
                btn_size: VxBtnConstants.MINI
                btn_color: VxBtnConstants.GRAY
                font_size: VxTheme.font_small
                left_icon: "qrc:/assets/icons/roll.svg"
                content: "LOC_ROLL"
                btn_name: "image_create_btn_roll"
            }
            VxButton {
                objectName: "BtnGenerateImage"
                width: 4 * chips.share
                toggle_mode: true
                btn_size: VxBtnConstants.MINI
                btn_color: VxBtnConstants.GRAY
                font_size: VxTheme.font_small
                left_icon: "qrc:/assets/icons/sparkle.svg"
                content: "LOC_GENERATE_IMG"
                btn_name: "image_create_btn_generate_image"
            }
            VxButton {
                objectName: "BtnSetting"
                width: 3 * chips.share
                btn_size: VxBtnConstants.MINI
                btn_color: VxBtnConstants.GRAY
                font_size: VxTheme.font_small
                left_icon: "qrc:/assets/icons/settings.svg"
                content: "LOC_SETTINGS"
                btn_name: "image_create_btn_setting"
            }
        }

        VxButton {
            objectName: "BtnCreate"
            width: parent.width
            btn_size: VxBtnConstants.LARGE
            btn_color: VxBtnConstants.COLORFUL
            content: "LOC_CREATE"
            btn_name: "btn_create_bty_image"
        }
    }

    // The price, moved into the create button; centred in whatever holds it.
    CreditView {
        objectName: "CreditView"
        is_price: true
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    }

    AnimationPlayer {
        objectName: "AnimationPlayer"
        VxAnimation {
            name: "accelerate_loop"
            loops: -1
            duration: 3000
            VxTrack { target: optimize_label; property: "opacity"; from: 1; to: 0.45; duration: 1500; easing: Easing.InOutSine }
            VxTrack { target: optimize_label; property: "opacity"; from: 0.45; to: 1; start: 1500; duration: 1500; easing: Easing.InOutSine }
        }
        VxAnimation {
            name: "accelerate_finish"
            VxTrack { target: optimize_spinner; property: "opacity"; from: 1; to: 0; duration: 300 }
            VxTrack { target: frame; property: "scale"; from: 1; to: 1.02; duration: 200; easing: Easing.OutCubic }
            VxTrack { target: frame; property: "scale"; from: 1.02; to: 1; start: 200; duration: 300; easing: Easing.InOutCubic }
        }
        VxAnimation {
            name: "RESET"
            VxTrack { target: optimize_label; property: "opacity"; to: 1 }
            VxTrack { target: optimize_spinner; property: "opacity"; to: 1 }
            VxTrack { target: frame; property: "scale"; to: 1 }
        }
    }
}
