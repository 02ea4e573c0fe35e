import QtQuick
import QtQuick3D

// The overlay lines of untextured (Z8) models: unshaded lines of one colour; the viewer fades
// "albedo_color" in during the reveal.
CustomMaterial {
    property color albedo_color: Qt.rgba(0, 0, 0, 0)
    shadingMode: CustomMaterial.Unshaded
    sourceBlend: CustomMaterial.SrcAlpha
    destinationBlend: CustomMaterial.OneMinusSrcAlpha
    cullMode: Material.NoCulling
    depthDrawMode: Material.OpaqueOnlyDepthDraw
    fragmentShader: "m_wireframe.frag"
}
