import QtQuick
import Quorb

// One restyle choice of the photo view: its title on a tinted rounded chip.
ImgStyleItem {
    id: item
    width: 200
    height: 88

    Item {
        objectName: "Bg"
        property url source
        property color tint: "#99000000"
        anchors.fill: parent

        BorderImage {
            id: bg_image
            anchors.fill: parent
            source: parent.source
            border.left: 16; border.right: 16; border.top: 16; border.bottom: 16
        }
        // A border image is no texture provider: the shader reads it through a source item.
        ShaderEffectSource {
            id: bg_texture
            anchors.fill: parent
            sourceItem: bg_image
            hideSource: true
            visible: false
        }
        ShaderEffect {
            anchors.fill: parent
            property variant source: bg_texture
            property color tint: parent.tint
            fragmentShader: "qrc:/assets/shaders/multiply_tint.frag.qsb"
        }
    }
    VxLabel {
        objectName: "Label"
        anchors.centerIn: parent
        color: "#FFFFFF"
        font_size: VxTheme.font_small
        font_weight: VxTheme.weight_medium
    }
}
