import QtQuick
import VxEngine
import Quorb

// The scene page's photo view on a phone: the stage dimmed round the frame, the close and
// size buttons above it, the restyle choices, the background text and the confirm button below.
EditPhotoView {
    id: view
    anchors.fill: parent

    ShaderEffect {
        objectName: "Mask"
        anchors.fill: parent
        property point cutout_position: Qt.point(0.5, 0.5)
        property size cutout_size: Qt.size(1, 1)
        property size pixel_size: Qt.size(width, height)
        property real dim: 0.62
        property real radius: VxTheme.radius
        fragmentShader: "qrc:/assets/shaders/photo_mask.frag.qsb"
    }

    // Gestures anywhere between the top bar and the controls move the camera.
    EditPhotoGesturePanel {
        objectName: "GesturePanel"
        anchors { left: parent.left; right: parent.right; top: top_bar.bottom; bottom: panel.top }
    }

    Item {
        id: top_bar
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: VxTheme.space_m }
        height: 88

        VxBgButton {
            objectName: "BtnClose"
            anchors { left: parent.left; leftMargin: 32; verticalCenter: parent.verticalCenter }
            width: 72
            height: 72
            texture: "qrc:/assets/icons/close.svg"
        }
        VxAbstractButton {
            objectName: "BtnSize"
            anchors.centerIn: parent
            width: size_row.width + 2 * VxTheme.space_m
            height: 72
            Rectangle { anchors.fill: parent; radius: height / 2; color: "#99000000"; border.color: VxTheme.divider }
            Row {
                id: size_row
                anchors.centerIn: parent
                spacing: VxTheme.space_xs
                VxLabel {
                    objectName: "SizeLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    font_size: VxTheme.font_small
                    font_weight: VxTheme.weight_medium
                }
                Image {
                    objectName: "SizeArrow"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    rotation: 90
                    source: "qrc:/assets/icons/chevron.svg"
                    sourceSize: Qt.size(64, 64)
                }
            }
        }
    }

    // The frame's reference: a square as wide as the view less 64, smaller where the canvas is
    // short, centred between the top bar and the controls.
    Item {
        objectName: "ContentArea"
        property real minimum_height: 0
        readonly property real available: panel.y - top_bar.y - top_bar.height - 2 * VxTheme.space_m
        readonly property real side: Math.max(0, Math.min(minimum_height, available))
        width: side
        height: side
        x: (parent.width - side) / 2
        y: top_bar.y + top_bar.height + VxTheme.space_m + (available - side) / 2
    }

    Column {
        id: panel
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 40 }
        width: parent.width - 64
        spacing: VxTheme.space_m

        Row {
            objectName: "StyleRow"
            property real item_width: (panel.width - 2 * spacing) / 3
            anchors.horizontalCenter: parent.horizontalCenter
            height: 88
            spacing: VxTheme.space_s
        }
        Item {
            width: parent.width
            height: input.item ? input.item.height : 0
            VxLayout {
                id: input
                width: parent.width
                layout: "widgets/place/img_input_widget"
                onItem_changed: if (item) item.objectName = "InputWidget"
            }
        }
        VxAbstractButton {
            objectName: "BtnConfirm"
            width: parent.width
            height: 100
            Rectangle { anchors.fill: parent; radius: height / 2; color: VxTheme.accent }
            Row {
                anchors.centerIn: parent
                spacing: VxTheme.space_s
                Item {
                    objectName: "TextureImg"
                    property color tint: "#fff"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 56
                    height: 56
                    Image {
                        id: camera_icon
                        anchors.fill: parent
                        source: "qrc:/assets/icons/camera.svg"
                        sourceSize: Qt.size(112, 112)
                        visible: false
                    }
                    ShaderEffect {
                        anchors.fill: parent
                        property variant source: camera_icon
                        property color tint: parent.tint
                        fragmentShader: "qrc:/assets/shaders/multiply_tint.frag.qsb"
                    }
                }
                CreditView {
                    objectName: "CreditView"
                    anchors.verticalCenter: parent.verticalCenter
                    is_price: true
                    bold: true
                }
            }
            VXLoading {
                objectName: "Loading"
                anchors.centerIn: parent
                width: 56
                height: 56
                color: "#FFFFFF"
                visible: false
            }
        }
    }
}
