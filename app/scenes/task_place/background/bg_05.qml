import QtQuick
import QtQuick3D

// The snow ground's sky: "bg_color" at the horizon, blending to "top_color" overhead. The page
// copies "bg_color" to the flat background that covers the stage while the page slides.
CustomMaterial {
    property color bg_color: "#dde7f1"
    property color top_color: "#f3f7fb"
    shadingMode: CustomMaterial.Unshaded
    cullMode: Material.NoCulling
    depthDrawMode: Material.NeverDepthDraw
    vertexShader: "bg.vert"
    fragmentShader: "bg.frag"
}
