import QtQuick
import Quorb

// The default look of VxBgButton: its texture with the press effect (a short dip in size and
// brightness while "progress" runs from 0 to 1), the pressed texture shown during the effect,
// and the inner button over the whole area.
Item {
    id: skin
    anchors.fill: parent
    readonly property var btn: parent
    readonly property real dip: btn && btn.progress < 1 ? Math.sin(Math.PI * btn.progress) : 0

    Image {
        anchors.fill: parent
        source: skin.btn ? skin.btn.texture : ""
        fillMode: Image.PreserveAspectFit
        sourceSize: Qt.size(width * 2, height * 2)
        scale: 1 - 0.08 * skin.dip
        opacity: (skin.btn && skin.btn.disabled ? 0.4 : 1) * (skin.btn && skin.btn.use_pressed_texture ? 1 - skin.dip : 1 - 0.3 * skin.dip)
    }
    Image {
        anchors.fill: parent
        visible: skin.btn && skin.btn.use_pressed_texture && skin.dip > 0
        source: skin.btn ? skin.btn.pressed_texture : ""
        fillMode: Image.PreserveAspectFit
        sourceSize: Qt.size(width * 2, height * 2)
        opacity: skin.dip
    }
    VxAbstractButton {
        objectName: "BtnInner"
        anchors.fill: parent
    }
}
