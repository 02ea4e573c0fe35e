import QtQuick
import QtQuick3D
import VxEngine
import Quorb

// The 3D viewer. `model_world` is the scene both views draw: the light rigs, the model wrapper
// and (built on demand) the loading effect. The main view adds the camera on its spring arm, the
// reflecting floor and the picture background; the offscreen view `sub_viewport` draws the
// scene from the mirrored camera for the floor. Controls sit over the view: the gestures, the
// right-hand column of buttons, the axis buttons, the bottom bar and the animation panel.
TaskModel {
    id: viewer
    objectName: "task_model"
    width: 750
    height: 1334
    light_setup_index: 0
    angle_max: Qt.vector3d(0.12, 0.2, 0.05)

    Node {
        id: modelWorld
        objectName: "model_world"

        // Five rigs, one shown at a time; the first light of each carries its ambient light.
        Node {
            objectName: "light_setup"
            Node { // studio: a warm key, a cool fill, a rim from behind
                DirectionalLight { eulerRotation: Qt.vector3d(-38, -32, 0); brightness: 1.55; color: "#fff4ea" }
                DirectionalLight { eulerRotation: Qt.vector3d(-12, 62, 0); brightness: 0.6; color: "#cdd6ff" }
                DirectionalLight { eulerRotation: Qt.vector3d(-20, 180, 0); brightness: 0.7; color: "#ffffff" }
            }
            Node { // dusk: blue ambience, a low orange key
                DirectionalLight { eulerRotation: Qt.vector3d(-14, -60, 0); brightness: 1.3; color: "#ffb37a" }
                DirectionalLight { eulerRotation: Qt.vector3d(-40, 120, 0); brightness: 0.45; color: "#7d8cff" }
            }
            Node { // sand: warm overhead light
                DirectionalLight { eulerRotation: Qt.vector3d(-70, 10, 0); brightness: 1.2; color: "#ffe1b0" }
                DirectionalLight { eulerRotation: Qt.vector3d(-10, 150, 0); brightness: 0.35; color: "#ffd6a0" }
            }
            Node { // steel: cold side light
                DirectionalLight { eulerRotation: Qt.vector3d(-25, 80, 0); brightness: 1.4; color: "#d8e6ff" }
                DirectionalLight { eulerRotation: Qt.vector3d(-25, -100, 0); brightness: 0.5; color: "#9fb4e0" }
            }
            Node { // flat: soft and even
                DirectionalLight { eulerRotation: Qt.vector3d(-45, 0, 0); brightness: 0.9; color: "#ffffff" }
                DirectionalLight { eulerRotation: Qt.vector3d(-45, 180, 0); brightness: 0.6; color: "#ffffff" }
                DirectionalLight { eulerRotation: Qt.vector3d(10, 90, 0); brightness: 0.4; color: "#ffffff" }
            }
        }

        Node {
            objectName: "model_wrapper"
            TaskController {
                objectName: "task_controller"
            }
        }
    }

    View3D {
        id: subViewport
        objectName: "sub_viewport"
        width: Math.max(2, Math.round(viewer.width / 2))
        height: Math.max(2, Math.round(viewer.height / 2))
        z: -1
        importScene: modelWorld
        camera: cameraRef
        environment: SceneEnvironment {
            backgroundMode: SceneEnvironment.Transparent
            clearColor: "transparent"
        }
        PerspectiveCamera {
            id: cameraRef
            objectName: "camera_ref"
            fieldOfView: 50
            clipNear: 0.05
            clipFar: 100
        }
    }

    View3D {
        id: view
        objectName: "view_3d"
        anchors.fill: parent
        importScene: modelWorld
        camera: camera3d
        environment: SceneEnvironment {
            objectName: "world_environment"
            backgroundMode: SceneEnvironment.Color
            clearColor: "#16151d"
            antialiasingMode: SceneEnvironment.MSAA
            antialiasingQuality: SceneEnvironment.High
            tonemapMode: SceneEnvironment.TonemapModeFilmic
        }

        Node {
            id: springArm
            objectName: "spring_arm_3d"
            property real spring_length: 2.0
            y: -0.08
            PerspectiveCamera {
                id: camera3d
                objectName: "camera_3d"
                z: springArm.spring_length
                // At least 50 degrees high and 30 wide, so the model keeps its width on a tall
                // phone and its height on a tablet.
                fieldOfView: Math.max(50, 2 * Math.atan(Math.tan(15 * Math.PI / 180) * view.height / Math.max(1, view.width)) * 180 / Math.PI)
                clipNear: 0.05
                clipFar: 100
            }
        }

        Model {
            objectName: "ref_plane"
            source: "#Rectangle"
            eulerRotation.x: -90
            scale: Qt.vector3d(0.07, 0.07, 1)
            visible: false
            castsShadows: false
            receivesShadows: false
            materials: CustomMaterial {
                property TextureInput ref_texture: TextureInput {
                    texture: Texture { sourceItem: subViewport }
                }
                property bool is_shadow: false
                property vector2d uv_offset: Qt.vector2d(0, 0)
                shadingMode: CustomMaterial.Unshaded
                sourceBlend: CustomMaterial.SrcAlpha
                destinationBlend: CustomMaterial.OneMinusSrcAlpha
                depthDrawMode: Material.NeverDepthDraw
                vertexShader: "shaders/ref_plane.vert"
                fragmentShader: "shaders/ref_plane.frag"
            }
        }

        Model {
            objectName: "image_bg"
            source: "#Rectangle"
            visible: false
            castsShadows: false
            receivesShadows: false
            materials: CustomMaterial {
                property TextureInput bg_tex: TextureInput {}
                property real progress: 0.0
                property real bg_aspect: 1.0
                property real view_aspect: view.width / Math.max(1, view.height)
                shadingMode: CustomMaterial.Unshaded
                depthDrawMode: Material.NeverDepthDraw
                cullMode: Material.NoCulling
                vertexShader: "shaders/image_bg.vert"
                fragmentShader: "shaders/image_bg.frag"
            }
        }
    }

    GestureHandler {
        objectName: "gesture_handler"
        anchors.fill: parent
        spring_arm: springArm
    }

    // Shown on Android phones whose frame rate stays too low.
    Rectangle {
        objectName: "fps_hint"
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 200 }
        width: hintText.implicitWidth + 2 * VxTheme.space_m
        height: 64
        radius: 32
        color: "#cc201e28"
        VxLabel {
            id: hintText
            anchors.centerIn: parent
            text: "LOC_FPS_LOW_HINT"
            font_size: VxTheme.font_small
            color: VxTheme.text_secondary
        }
    }

    // Above the bottom bar, and above the animation panel while it shows; closer together on
    // short canvases, where animation mode shows all four.
    Column {
        objectName: "actions_right_wrapper"
        anchors { right: parent.right; rightMargin: VxTheme.page_margin; bottom: parent.bottom }
        anchors.bottomMargin: anim_layout.item && anim_layout.item.visible
                              ? Math.max(260, parent.height - anim_layout.y - anim_layout.item.y + VxTheme.space_m) : 260
        spacing: VxCanvas.height < 1200 ? VxTheme.space_s : VxTheme.space_m

        VxLayout {
            width: 88; height: 88
            layout: "widgets/task/viewer_button"
            onItem_changed: if (item) { item.objectName = "btn_light"; item.icon = "qrc:/assets/icons/viewer_light.svg"; item.btn_name = "detail_btn_light" }
        }
        VxLayout {
            width: 88; height: 88
            layout: "widgets/task/viewer_button"
            onItem_changed: if (item) { item.objectName = "btn_revert"; item.icon = "qrc:/assets/icons/viewer_revert.svg"; item.btn_name = "detail_btn_revert" }
        }
        VxLayout {
            width: 88; height: 88
            layout: "widgets/task/viewer_button"
            onItem_changed: if (item) { item.objectName = "btn_change"; item.toggle_mode = true; item.icon = "qrc:/assets/icons/viewer_anim.svg" }
        }
        VxLayout {
            width: 88; height: 88
            layout: "widgets/task/viewer_button"
            onItem_changed: if (item) { item.objectName = "btn_rig"; item.toggle_mode = true; item.icon = "qrc:/assets/icons/viewer_skeleton.svg" }
        }
    }

    AxisActions {
        objectName: "axis_actions"
        anchors { left: parent.left; leftMargin: VxTheme.page_margin; bottom: parent.bottom; bottomMargin: 260 }
        width: 76
        height: axisColumn.height
        Column {
            id: axisColumn
            spacing: VxTheme.space_s
            VxLayout { width: 76; height: 76; layout: "widgets/task/axis_button"; onItem_changed: if (item) { item.objectName = "btn_x"; item.axis = "X" } }
            VxLayout { width: 76; height: 76; layout: "widgets/task/axis_button"; onItem_changed: if (item) { item.objectName = "btn_y"; item.axis = "Y" } }
            VxLayout { width: 76; height: 76; layout: "widgets/task/axis_button"; onItem_changed: if (item) { item.objectName = "btn_z"; item.axis = "Z" } }
        }
    }

    TaskDetailNormalActions {
        objectName: "actions_wrapper"
        width: parent.width
        height: 184
        y: parent.height - height

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#00111015" }
                GradientStop { position: 0.45; color: "#cc111015" }
                GradientStop { position: 1.0; color: "#f2111015" }
            }
        }
        Row {
            objectName: "items_row"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: VxTheme.space_l }
            spacing: VxTheme.space_xs
        }
    }

    VxLayout {
        id: anim_layout
        width: parent.width
        height: 360
        y: parent.height - height
        layout: "widgets/task/task_anim_actions"
    }
}
