import QtQuick
import VxEngine
import Quorb

// A creation: the result picture (or the progress while the task runs), what kind of creation it
// is, the options button and, for images, the button that uses the picture as the input.
CreateTaskItem {
    id: card
    width: 334
    height: 400

    Rectangle {
        objectName: "BgBorder"
        anchors.fill: parent
        radius: VxTheme.radius_large
        color: card.bg_color
        border.color: Qt.rgba(0.48, 0.38, 1, 0.35)
        border.width: 2
    }

    VxBtnBase {
        objectName: "BtnDetail"
        anchors.fill: parent
    }

    VxImage {
        objectName: "TextureCover"
        x: 2
        y: 2
        width: parent.width - 4
        height: parent.height - 4
        corner_radius: VxTheme.radius_large - 2
        material: VxMaterial { corner_radius: VxTheme.radius_large - 2 }
        fill_mode: VxTexture.CROP
    }

    Column {
        objectName: "LoadingView"
        anchors.centerIn: parent
        width: parent.width - 2 * VxTheme.space_m
        spacing: VxTheme.space_s
        VxLayout {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 32
            height: 32
            scale: 1.6
            layout: "widgets/common/small_loading_view"
        }
        VxLabel {
            objectName: "LabelStatus"
            width: parent.width
            horizontal_alignment: Text.AlignHCenter
            font_size: VxTheme.font_small
            color: VxTheme.text_secondary
            text: "LOC_QUEUED"
        }
        Item {
            objectName: "ProgressWrapper"
            width: parent.width
            height: 8
            VxLayout {
                id: progress
                anchors.fill: parent
                layout: "widgets/task/progress_bar"
                onItem_changed: if (item) item.objectName = "ProgressBar"
            }
        }
    }

    // Kind and title.
    Row {
        x: VxTheme.space_s
        y: VxTheme.space_s
        width: parent.width - 2 * VxTheme.space_s - 56
        spacing: VxTheme.space_xs
        Rectangle {
            width: 44
            height: 44
            radius: 22
            color: Qt.rgba(0, 0, 0, 0.45)
            Image {
                objectName: "TextureKind"
                anchors.centerIn: parent
                width: 28
                height: 28
                sourceSize: Qt.size(56, 56)
            }
        }
        VxLabel {
            objectName: "LabelTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 52
            elide: true
            font_size: VxTheme.font_caption
            font_weight: VxTheme.weight_medium
            color: VxTheme.text
        }
    }

    VxBgButton {
        objectName: "BtnMore"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: VxTheme.space_xs
        width: 56
        height: 56
        visible: false
        texture: "qrc:/assets/icons/more.svg"
        btn_name: "create_item_btn_more"
    }

    Item {
        objectName: "BottomWrapper"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: VxTheme.space_s
        width: parent.width
        height: 64
        visible: false
        VxButton {
            objectName: "BtnUse"
            anchors.centerIn: parent
            width: parent.width - 2 * VxTheme.space_s
            btn_size: VxBtnConstants.MINI
            btn_color: VxBtnConstants.GRAY
            font_size: VxTheme.font_small
            content: "LOC_USE"
            btn_name: "image_create_btn_use"
        }
    }
}
