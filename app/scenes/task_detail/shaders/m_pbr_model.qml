import QtQuick
import QtQuick3D

// The one material of every model surface the viewer shows. Its parameters are set from code
// for the last model given to it: the colour and the four textures of the imported material,
// the flat look of untextured models, how hard the light falls off ("shadow_fac"), the reveal
// ("progress" 0: hidden, 1: shown) and the ambient tints of the stage ("env_color" from a
// picture background, "bg_color" from the light rig).
CustomMaterial {
    property color albedo: "white"
    property TextureInput texture_albedo: TextureInput {}
    property TextureInput texture_metallic: TextureInput {}
    property TextureInput texture_roughness: TextureInput {}
    property TextureInput texture_normal: TextureInput {}
    property bool normal_enable: false
    property bool flat_shading: false
    property bool is_compatibility: false
    property real shadow_fac: 1.3
    property real progress: 0.0
    property color env_color: "white"
    property color bg_color: "white"
    // Which of the textures are set, and the height range the reveal sweeps (set from code).
    property bool has_albedo: false
    property bool has_metallic: false
    property bool has_roughness: false
    property bool has_normal: false
    property real reveal_min: -0.5
    property real reveal_max: 0.5

    shadingMode: CustomMaterial.Shaded
    cullMode: Material.NoCulling
    fragmentShader: "m_pbr_model.frag"
}
