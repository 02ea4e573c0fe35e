import QtQuick
import Quorb

// The create buttons: a model from a picture, and a new scene.
HomeCreateItem {
    id: item
    width: parent ? parent.width : 750
    implicitHeight: 212

    Row {
        width: parent.width
        height: parent.height
        spacing: 20

        Repeater {
            model: [
                { name: "BtnCreate", title: "LOC_HOME_CREATE_MODEL", desc: "LOC_HOME_CREATE_MODEL_DESC",
                  icon: "qrc:/assets/icons/home_create_model.svg", c1: "#6C55F4", c2: "#8D7BFF", btn: "home_btn_create" },
                { name: "BtnCreateScene", title: "LOC_HOME_CREATE_SCENE", desc: "LOC_HOME_CREATE_SCENE_DESC",
                  icon: "qrc:/assets/icons/home_create_scene.svg", c1: "#2D2B3A", c2: "#3D3A52", btn: "home_btn_create_scene" }
            ]
            VxBtnBase {
                required property var modelData
                objectName: modelData.name
                btn_name: modelData.btn
                width: (item.width - 20) / 2
                height: item.implicitHeight
                scale: is_down ? 0.97 : 1.0
                Behavior on scale { NumberAnimation { duration: 120 } }
                Rectangle {
                    anchors.fill: parent
                    radius: VxTheme.radius_large
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0.0; color: modelData.c1 }
                        GradientStop { position: 1.0; color: modelData.c2 }
                    }
                }
                Image {
                    x: VxTheme.space_m
                    y: VxTheme.space_m
                    width: 56
                    height: 56
                    sourceSize: Qt.size(112, 112)
                    source: modelData.icon
                }
                Column {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    anchors.margins: VxTheme.space_m
                    spacing: 2
                    VxLabel { width: parent.width; text: modelData.title; font_size: VxTheme.font_body; bold: true; color: "white" }
                    VxLabel { width: parent.width; wrap: true; text: modelData.desc; font_size: VxTheme.font_caption; color: Qt.rgba(1, 1, 1, 0.75) }
                }
            }
        }
    }
}
