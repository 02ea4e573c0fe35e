import QtQuick
import QtQuick3D

// The sand ground's sky: "bg_color" at the horizon, blending to "top_color" overhead. The page
// copies "bg_color" to the flat background that covers the stage while the page slides.
CustomMaterial {
    property color bg_color: "#f3e2c4"
    property color top_color: "#f7d9a8"
    shadingMode: CustomMaterial.Unshaded
    cullMode: Material.NoCulling
    depthDrawMode: Material.NeverDepthDraw
    vertexShader: "bg.vert"
    fragmentShader: "bg.frag"
}
