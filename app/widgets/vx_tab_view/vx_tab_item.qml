import QtQuick
import Quorb

VxTabItem {
    id: root
    width: 150
    height: 112

    Image {
        id: icon
        objectName: "TextureIcon"
        // Draws the change between the two icons: FADE cross-fades them, FILL lets the active
        // icon rise from the bottom and overshoot into a small swell (progress 1.2).
        property QtObject material: iconMaterial
        anchors.horizontalCenter: parent.horizontalCenter
        y: 14
        width: VxTheme.icon_size
        height: VxTheme.icon_size
        sourceSize: Qt.size(width * 2, height * 2)
        fillMode: Image.PreserveAspectFit

        Item {
            id: iconMaterial
            property url origin_tex
            property url active_tex
            property int anim_type: 0
            property size btn_size
            property real progress: 0
            readonly property real p: Math.max(0, Math.min(1, progress))
            anchors.fill: parent
            scale: 1 + Math.max(0, progress - 1) * 0.5

            Image {
                anchors.fill: parent
                source: iconMaterial.origin_tex
                sourceSize: icon.sourceSize
                fillMode: Image.PreserveAspectFit
                opacity: iconMaterial.anim_type === 1 ? 1 : 1 - iconMaterial.p
            }
            Item {
                visible: iconMaterial.anim_type === 1
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: parent.height * iconMaterial.p
                clip: true
                Image {
                    anchors.bottom: parent.bottom
                    width: iconMaterial.width
                    height: iconMaterial.height
                    source: iconMaterial.active_tex
                    sourceSize: icon.sourceSize
                    fillMode: Image.PreserveAspectFit
                }
            }
            Image {
                visible: iconMaterial.anim_type !== 1
                anchors.fill: parent
                source: iconMaterial.active_tex
                sourceSize: icon.sourceSize
                fillMode: Image.PreserveAspectFit
                opacity: iconMaterial.p
            }
        }
    }

    VxLabel {
        objectName: "LabelContent"
        anchors { horizontalCenter: parent.horizontalCenter; top: icon.bottom; topMargin: 6 }
        font_size: VxTheme.font_caption
        horizontal_alignment: Text.AlignHCenter
    }
}
