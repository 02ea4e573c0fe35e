import QtQuick
import QtQuick3D
import VxEngine
import Quorb

// The scene page: the stage fills the page (sky dome, ground, six light presets, the grid under
// an edited model and the turning spot light); the header lies over its top, the add button
// and the action bar over its bottom. The flat background covers the stage while the page
// slides and fades once it has slid in.
TaskPlace {
    id: page
    width: 750
    height: 1334
    page: 20 // TASK_PLACE
    post_enter: true
    post_exit: true

    // A round button of the action bar with its label under it.
    component PlaceButton: VxBtnBase {
        id: button
        property url icon
        property string txt
        width: 116
        height: 132
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 88
            height: 88
            radius: 44
            color: button.is_down ? VxTheme.accent : "#b3201e28"
            border.width: 2
            border.color: "#33ffffff"
            Image {
                anchors.centerIn: parent
                width: 44
                height: 44
                sourceSize: Qt.size(88, 88)
                source: button.icon
            }
        }
        VxLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            text: button.txt
            font_size: VxTheme.font_caption
            color: "#ffffff"
        }
    }

    View3D {
        id: view
        objectName: "view_3d"
        anchors.fill: parent
        camera: mainCamera
        environment: SceneEnvironment {
            objectName: "world_environment"
            backgroundMode: SceneEnvironment.Color
            clearColor: "#e9ebee"
            antialiasingMode: SceneEnvironment.MSAA
            antialiasingQuality: SceneEnvironment.High
            tonemapMode: SceneEnvironment.TonemapModeFilmic
        }

        Node {
            id: stage
            objectName: "stage"

            TaskPlace3D {
                objectName: "task_place_3d"
            }

            // The orbit camera's rig: 8 m from the middle, 25 degrees above the ground.
            Node {
                objectName: "camera_rig"
                position: Qt.vector3d(0, 3.381, 7.251)
                eulerRotation.x: -25
                PerspectiveCamera {
                    id: mainCamera
                    objectName: "main_camera"
                    fieldOfView: 45
                    clipNear: 0.05
                    clipFar: 200
                }
            }

            // The sky: a dome round the stage; the ground's material colours it.
            Model {
                objectName: "bg_mesh"
                source: "#Sphere"
                scale: Qt.vector3d(1.2, 1.2, 1.2)
                castsShadows: false
                receivesShadows: false
                materials: PrincipledMaterial { baseColor: "#e9ebee"; lighting: PrincipledMaterial.NoLighting; cullMode: Material.NoCulling }
            }

            // Six presets, one shown at a time; the first light of the shown one carries the
            // ambient colour.
            Node {
                objectName: "light_group"
                Node { // day: a white key with shadows, a soft fill
                    DirectionalLight { eulerRotation: Qt.vector3d(-50, -35, 0); brightness: 1.2; castsShadow: true; shadowFactor: 35; shadowMapQuality: Light.ShadowMapQualityMedium }
                    DirectionalLight { eulerRotation: Qt.vector3d(-20, 140, 0); brightness: 0.35 }
                }
                Node { // morning: cool sky, a pale key
                    DirectionalLight { eulerRotation: Qt.vector3d(-30, -70, 0); brightness: 1.1; color: "#fff1dc"; castsShadow: true; shadowFactor: 40; shadowMapQuality: Light.ShadowMapQualityMedium }
                    DirectionalLight { eulerRotation: Qt.vector3d(-25, 110, 0); brightness: 0.35; color: "#b9d7ff" }
                }
                Node { // noon: high and even
                    DirectionalLight { eulerRotation: Qt.vector3d(-75, 0, 0); brightness: 1.15; castsShadow: true; shadowFactor: 30; shadowMapQuality: Light.ShadowMapQualityMedium }
                    DirectionalLight { eulerRotation: Qt.vector3d(-20, 180, 0); brightness: 0.3; color: "#dde9ff" }
                }
                Node { // afternoon: warm and low
                    DirectionalLight { eulerRotation: Qt.vector3d(-22, 60, 0); brightness: 1.25; color: "#ffd9b0"; castsShadow: true; shadowFactor: 45; shadowMapQuality: Light.ShadowMapQualityMedium }
                    DirectionalLight { eulerRotation: Qt.vector3d(-30, -120, 0); brightness: 0.3; color: "#c0c8ff" }
                }
                Node { // sunset: orange key, violet fill
                    DirectionalLight { eulerRotation: Qt.vector3d(-12, 80, 0); brightness: 1.3; color: "#ffb089"; castsShadow: true; shadowFactor: 50; shadowMapQuality: Light.ShadowMapQualityMedium }
                    DirectionalLight { eulerRotation: Qt.vector3d(-35, -100, 0); brightness: 0.4; color: "#a58cff" }
                }
                Node { // night: blue moonlight
                    DirectionalLight { eulerRotation: Qt.vector3d(-55, -150, 0); brightness: 0.7; color: "#9fb8ff"; castsShadow: true; shadowFactor: 30; shadowMapQuality: Light.ShadowMapQualityMedium }
                    DirectionalLight { eulerRotation: Qt.vector3d(-15, 30, 0); brightness: 0.2; color: "#6f7fd6" }
                }
            }

            // The grid under the edited model.
            Model {
                id: gridModel
                objectName: "horizon_grid_model"
                source: "#Rectangle"
                y: 0.005
                eulerRotation.x: -90
                scale: Qt.vector3d(0.4, 0.4, 1)
                visible: false
                castsShadows: false
                receivesShadows: false
                materials: CustomMaterial {
                    property vector3d entity_trans: Qt.vector3d(0, 0, 1)
                    property color grid_color: "#b36c55f4"
                    shadingMode: CustomMaterial.Unshaded
                    sourceBlend: CustomMaterial.SrcAlpha
                    destinationBlend: CustomMaterial.OneMinusSrcAlpha
                    depthDrawMode: Material.NeverDepthDraw
                    cullMode: Material.NoCulling
                    vertexShader: "horizon_grid.vert"
                    fragmentShader: "horizon_grid.frag"
                }
            }
            HorizonGrid {
                objectName: "horizon_grid"
                model: gridModel
            }

            // The turning spot light and its pattern on the ground, which turns with it.
            SpotLight {
                id: spot
                objectName: "voronoi_spot"
                y: 6
                eulerRotation.x: -90
                coneAngle: 40
                innerConeAngle: 24
                brightness: 0.6
                color: "#fff6e6"
                linearFade: 12
                quadraticFade: 0
                Model {
                    source: "#Rectangle"
                    z: -5.99
                    property real radius: 5.99 * Math.tan(spot.coneAngle * Math.PI / 360)
                    scale: Qt.vector3d(radius / 50, radius / 50, 1)
                    castsShadows: false
                    receivesShadows: false
                    materials: CustomMaterial {
                        property color tint: "#40fff6e6"
                        shadingMode: CustomMaterial.Unshaded
                        sourceBlend: CustomMaterial.One
                        destinationBlend: CustomMaterial.One
                        depthDrawMode: Material.NeverDepthDraw
                        cullMode: Material.NoCulling
                        vertexShader: "voronoi_pattern.vert"
                        fragmentShader: "voronoi_pattern.frag"
                    }
                }
            }
            VoronoiLight {
                objectName: "voronoi_light"
                light: spot
            }
        }
    }

    // Covers the stage while the page slides.
    ShaderEffect {
        objectName: "bg_flat"
        anchors.fill: parent
        property color bg_color: "#e9ebee"
        fragmentShader: "qrc:/assets/shaders/place_bg_flat.frag.qsb"
    }

    VxLayout {
        id: header
        width: parent.width
        layout: "widgets/common/vx_header"
        onItem_changed: {
            if (!item) return
            item.objectName = "header"
            item.margin_top = true
            item.show_line = false
            item.page = 20
            item.report_event = true
        }
    }

    // Over the middle of the stage while a picked model waits for a tap on the ground.
    Rectangle {
        objectName: "place_hint"
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height * 0.3
        width: hintText.implicitWidth + 64
        height: 72
        radius: 36
        color: "#b3141319"
        VxLabel {
            id: hintText
            anchors.centerIn: parent
            text: qsTrId("LOC_PLACE_TAP_HINT")
            font_size: VxTheme.font_small
            color: "#ffffff"
        }
    }

    VxSafeArea {
        objectName: "action_bar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 340
        ingore_t: true

        Item {
            anchors.fill: parent

            VxBtnBase {
                objectName: "btn_add"
                btn_name: "place_btn_add"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: bar.top
                anchors.bottomMargin: VxTheme.space_m
                width: 136
                height: 136
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: parent.is_down ? VxTheme.accent_pressed : VxTheme.accent
                    border.width: 4
                    border.color: "#40ffffff"
                    Image {
                        anchors.centerIn: parent
                        width: 64
                        height: 64
                        sourceSize: Qt.size(128, 128)
                        source: "qrc:/assets/icons/add.svg"
                    }
                }
            }

            Rectangle {
                id: bar
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: VxTheme.space_m }
                height: 164
                radius: VxTheme.radius_large
                color: "#99141319"
                Row {
                    anchors.centerIn: parent
                    spacing: 0
                    PlaceButton { objectName: "btn_light"; btn_name: "place_btn_light"; icon: "qrc:/assets/icons/viewer_light.svg"; txt: qsTrId("LOC_PLACE_LIGHT") }
                    PlaceButton { objectName: "btn_reset"; btn_name: "place_btn_reset"; icon: "qrc:/assets/icons/place_reset.svg"; txt: qsTrId("LOC_PLACE_RESET") }
                    PlaceButton { objectName: "btn_reimg"; btn_name: "place_btn_reimg"; icon: "qrc:/assets/icons/camera.svg"; txt: qsTrId("LOC_RENDERING") }
                    PlaceButton { objectName: "btn_export"; btn_name: "place_btn_export"; icon: "qrc:/assets/icons/download.svg"; txt: qsTrId("LOC_PLACE_EXPORT") }
                    PlaceButton { objectName: "btn_more"; btn_name: "place_btn_more"; icon: "qrc:/assets/icons/more.svg" }
                    PlaceButton { objectName: "btn_save"; btn_name: "place_btn_save"; icon: "qrc:/assets/icons/place_save.svg"; txt: qsTrId("LOC_PLACE_SAVE") }
                }
            }
        }
    }
}
