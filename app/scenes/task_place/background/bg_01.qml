import QtQuick
import QtQuick3D

// The white board ground's sky: "bg_color" at the horizon, blending to "top_color" overhead. The page
// copies "bg_color" to the flat background that covers the stage while the page slides.
CustomMaterial {
    property color bg_color: "#e9ebee"
    property color top_color: "#f6f7f9"
    shadingMode: CustomMaterial.Unshaded
    cullMode: Material.NoCulling
    depthDrawMode: Material.NeverDepthDraw
    vertexShader: "bg.vert"
    fragmentShader: "bg.frag"
}
