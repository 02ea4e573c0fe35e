import QtQuick
import QtQuick3D

// The street ground's sky: "bg_color" at the horizon, blending to "top_color" overhead. The page
// copies "bg_color" to the flat background that covers the stage while the page slides.
CustomMaterial {
    property color bg_color: "#d9dde3"
    property color top_color: "#eef1f5"
    shadingMode: CustomMaterial.Unshaded
    cullMode: Material.NoCulling
    depthDrawMode: Material.NeverDepthDraw
    vertexShader: "bg.vert"
    fragmentShader: "bg.frag"
}
