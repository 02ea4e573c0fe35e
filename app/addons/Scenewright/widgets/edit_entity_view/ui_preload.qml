import QtQuick
import QtQuick3D

// Warm-up of the placement add-on, built once per app version at start-up and freed at once:
// the Quick 3D types the scene stage is made of, so that the first scene page opens without
// loading them. Plain QML: it touches none of the add-on's singletons.
Item {
    width: 64
    height: 64

    View3D {
        anchors.fill: parent
        environment: SceneEnvironment {
            backgroundMode: SceneEnvironment.Color
            clearColor: "white"
            antialiasingMode: SceneEnvironment.MSAA
        }
        Node {
            PerspectiveCamera { z: 6; clipNear: 0.05; clipFar: 500 }
        }
        DirectionalLight { eulerRotation.x: -45 }
        SpotLight { y: 4; eulerRotation.x: -90 }
        Model {
            source: "#Rectangle"
            eulerRotation.x: -90
            materials: PrincipledMaterial { baseColor: "#d6d6d6"; lighting: PrincipledMaterial.NoLighting }
        }
    }
}
