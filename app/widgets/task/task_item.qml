import QtQuick
import VxEngine
import Quorb

// A model: its cover on a square panel, the kind, a rigged mark, the bookmark star, and while the
// task runs (or is rigged) its progress. In the scene pick lists it shows what it costs.
TaskItem {
    id: card
    width: 334
    height: 334

    Rectangle {
        objectName: "Bg"
        anchors.fill: parent
        radius: VxTheme.radius_large
        color: "#1B1A21"
    }
    Item {
        objectName: "ContentPanel"
        anchors.fill: parent

        VxImage {
            objectName: "TextureCover"
            anchors.fill: parent
            corner_radius: VxTheme.radius_large
            material: VxMaterial { corner_radius: VxTheme.radius_large }
            fill_mode: VxTexture.CROP
        }
        VxOnScreenNotifier {
            objectName: "OnScreenNotifier"
            anchors.fill: parent
        }
        Column {
            objectName: "LoadingView"
            anchors.centerIn: parent
            VxLayout {
                width: 32
                height: 32
                scale: 1.6
                layout: "widgets/common/small_loading_view"
            }
        }
        Column {
            objectName: "LoadingWrapper"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: VxTheme.space_s
            x: VxTheme.space_s
            width: parent.width - 2 * VxTheme.space_s
            spacing: VxTheme.space_xs
            visible: false
            VxLabel {
                objectName: "LabelStatus"
                font_size: VxTheme.font_caption
                color: VxTheme.text
            }
            VxLayout {
                width: parent.width
                height: 8
                layout: "widgets/task/progress_bar"
                onItem_changed: if (item) item.objectName = "ProgressBar"
            }
        }
        VxLabel {
            objectName: "LabelLoading"
            anchors.centerIn: parent
            visible: false
            font_size: VxTheme.font_small
            color: VxTheme.text
        }
        Rectangle {
            x: VxTheme.space_s
            y: VxTheme.space_s
            width: kind.width + 2 * VxTheme.space_s
            height: 40
            radius: 20
            color: Qt.rgba(0, 0, 0, 0.5)
            visible: kind.text !== ""
            VxLabel {
                id: kind
                objectName: "LabelKind"
                anchors.centerIn: parent
                font_size: VxTheme.font_caption
                color: VxTheme.text
            }
        }
        Item {
            objectName: "RigWrapper"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: VxTheme.space_s
            width: 48
            height: 48
            Image {
                objectName: "TextureRig"
                anchors.centerIn: parent
                width: 40
                height: 40
                visible: false
                sourceSize: Qt.size(80, 80)
                source: "qrc:/assets/icons/rig.svg"
            }
        }
        Rectangle {
            objectName: "ScoreWrapper"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: VxTheme.space_s
            width: score.width + 2 * VxTheme.space_s
            height: 40
            radius: 20
            color: Qt.rgba(0, 0, 0, 0.55)
            visible: false
            VxLabel {
                id: score
                objectName: "LabelScore"
                anchors.centerIn: parent
                font_size: VxTheme.font_caption
                font_weight: VxTheme.weight_bold
                color: VxTheme.gold
            }
        }
        Rectangle {
            objectName: "SelectedMask"
            anchors.fill: parent
            radius: VxTheme.radius_large
            color: Qt.rgba(0, 0, 0, 0.55)
            border.color: VxTheme.accent
            border.width: 3
            visible: false
        }
    }
    VxAbstractButton {
        id: star
        objectName: "BtnStar"
        property color tint: "#3D3C45"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: VxTheme.space_xs
        width: 56
        height: 56
        toggle_mode: true
        visible: false
        Image {
            id: star_icon
            anchors.centerIn: parent
            width: 36
            height: 36
            sourceSize: Qt.size(72, 72)
            source: "qrc:/assets/icons/star.svg"
            visible: false
        }
        ShaderEffect {
            anchors.fill: star_icon
            property variant source: star_icon
            property color tint: star.tint
            fragmentShader: "qrc:/assets/shaders/tint.frag.qsb"
        }
    }
}
