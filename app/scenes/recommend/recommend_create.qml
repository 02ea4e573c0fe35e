import QtQuick
import VxEngine
import Quorb

// The image page: the picture large, the actions beside it (collect, edit, save, report), the
// generation settings in short and the create button, which follows the model task once made.
RecommendCreate {
    id: page
    width: 750
    height: 1334
    page: 17 // RECOMMEND_CREATE
    post_enter: true
    post_exit: true

    Rectangle {
        anchors.fill: parent
        color: VxTheme.bg
    }
    VxLayout {
        id: header
        width: parent.width
        layout: "widgets/common/vx_header"
        onItem_changed: {
            if (!item) return
            item.title = ""
            item.margin_top = true
        }
    }

    Item {
        id: picture
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: panel.top }
        anchors.margins: VxTheme.page_margin

        VxImage {
            id: cover
            objectName: "TextureCover"
            anchors.fill: parent
            fill_mode: VxTexture.FIT
            corner_radius: VxTheme.radius_large
        }
        // The scan sweep over the picture while it becomes a model.
        ShaderEffect {
            objectName: "ScanMaterial"
            anchors.fill: cover
            property variant source: ShaderEffectSource { sourceItem: cover; hideSource: false }
            property real scan_effect: 0
            property real progress: 0
            property size size: Qt.size(width, height)
            visible: scan_effect > 0
            fragmentShader: "qrc:/assets/shaders/scan_effect.frag.qsb"
        }
        Column {
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: VxTheme.space_s
            spacing: VxTheme.space_s
            VxButton {
                objectName: "BtnCollect"
                width: 72
                height: 72
                btn_size: VxBtnConstants.MINI
                btn_color: VxBtnConstants.GRAY
                btn_name: "recommend_btn_collect"
            }
            VxButton {
                objectName: "BtnEdit"
                width: 72
                height: 72
                btn_size: VxBtnConstants.MINI
                btn_color: VxBtnConstants.GRAY
                left_icon: "qrc:/assets/icons/edit.svg"
                btn_name: "recommend_btn_edit"
            }
            VxButton {
                objectName: "BtnDownload"
                width: 72
                height: 72
                btn_size: VxBtnConstants.MINI
                btn_color: VxBtnConstants.GRAY
                left_icon: "qrc:/assets/icons/download.svg"
                btn_name: "recommend_btn_download"
            }
            VxButton {
                objectName: "BtnReport"
                width: 72
                height: 72
                btn_size: VxBtnConstants.MINI
                btn_color: VxBtnConstants.GRAY
                left_icon: "qrc:/assets/icons/report.svg"
                btn_name: "recommend_btn_report"
            }
        }
    }

    Column {
        id: panel
        anchors.bottom: parent.bottom
        anchors.bottomMargin: VxTheme.space_xl
        x: VxTheme.page_margin
        width: parent.width - 2 * VxTheme.page_margin
        spacing: VxTheme.space_m

        Item {
            objectName: "ProgressWrapper"
            width: parent.width
            height: 48
            visible: false
            VxLayout {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 10
                layout: "widgets/task/progress_bar"
                onItem_changed: if (item) item.objectName = "ProgressBar"
            }
        }
        Row {
            objectName: "SettingWrapper"
            spacing: VxTheme.space_s
            Rectangle {
                width: faces.width + 2 * VxTheme.space_s
                height: 48
                radius: 24
                color: VxTheme.bg_raised
                VxLabel {
                    id: faces
                    objectName: "LabelFaces"
                    anchors.centerIn: parent
                    font_size: VxTheme.font_caption
                    color: VxTheme.text_secondary
                }
            }
            Rectangle {
                width: texture.width + 2 * VxTheme.space_s
                height: 48
                radius: 24
                color: VxTheme.bg_raised
                VxLabel {
                    id: texture
                    objectName: "LabelTexture"
                    anchors.centerIn: parent
                    font_size: VxTheme.font_caption
                    color: VxTheme.text_secondary
                }
            }
            VxButton {
                objectName: "BtnSetting"
                height: 48
                btn_size: VxBtnConstants.MINI
                btn_color: VxBtnConstants.GRAY
                fit_content: true
                left_icon: "qrc:/assets/icons/settings.svg"
                btn_name: "recommend_btn_setting"
            }
        }
        VxButton {
            objectName: "BtnCreate"
            width: parent.width
            btn_size: VxBtnConstants.LARGE
            btn_color: VxBtnConstants.COLORFUL
            content: "LOC_CREATE"
            btn_name: "recommend_btn_create"
        }
    }

    CreditView {
        objectName: "CreditView"
        is_price: true
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    }
    VxLayout {
        objectName: "BusyIndicator"
        width: 32
        height: 32
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        layout: "widgets/common/small_loading_view"
    }
}
