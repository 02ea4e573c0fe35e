import QtQuick
import QtQuick3D
import Quorb

// The viewer's loading effect: a glowing orb inside a lattice sphere and a tilted ring, the
// progress tape round them, and a cloud of particles that swirls until the model is ready and
// then gathers on it. Sizes suit models about one unit tall.
Node {
    id: root
    objectName: "TaskLoading"

    TaskLoading3D {
        objectName: "task_loading_3d"
    }

    Node {
        objectName: "loading_model"

        Model {
            objectName: "loading_mesh"
            source: "#Sphere"
            scale: Qt.vector3d(0.0032, 0.0032, 0.0032)
            castsShadows: false
            receivesShadows: false
            materials: CustomMaterial {
                property real timer: 0.0
                shadingMode: CustomMaterial.Unshaded
                sourceBlend: CustomMaterial.SrcAlpha
                destinationBlend: CustomMaterial.One
                depthDrawMode: Material.NeverDepthDraw
                vertexShader: "shaders/loading_fresnel.vert"
                fragmentShader: "shaders/loading_mesh.frag"
            }
        }
        Model {
            objectName: "sphere_cell_001"
            source: "#Sphere"
            scale: Qt.vector3d(0.0052, 0.0052, 0.0052)
            castsShadows: false
            receivesShadows: false
            materials: CustomMaterial {
                property real progress: 0.0
                shadingMode: CustomMaterial.Unshaded
                sourceBlend: CustomMaterial.SrcAlpha
                destinationBlend: CustomMaterial.One
                depthDrawMode: Material.NeverDepthDraw
                cullMode: Material.NoCulling
                vertexShader: "shaders/loading_fresnel.vert"
                fragmentShader: "shaders/loading_cell.frag"
            }
        }
        Model {
            objectName: "ring_01"
            source: "#Cylinder"
            eulerRotation: Qt.vector3d(72, 0, 18)
            scale: Qt.vector3d(0.0068, 0.0003, 0.0068)
            castsShadows: false
            receivesShadows: false
            materials: CustomMaterial {
                property real progress: 0.0
                shadingMode: CustomMaterial.Unshaded
                sourceBlend: CustomMaterial.SrcAlpha
                destinationBlend: CustomMaterial.One
                depthDrawMode: Material.NeverDepthDraw
                cullMode: Material.NoCulling
                vertexShader: "shaders/loading_fresnel.vert"
                fragmentShader: "shaders/loading_ring.frag"
            }
        }
    }

    // The progress tape: a band round the orb that fills with the download, then runs out.
    Model {
        objectName: "loading_tape"
        source: "#Cylinder"
        y: -0.42
        scale: Qt.vector3d(0.0085, 0.00035, 0.0085)
        castsShadows: false
        receivesShadows: false
        materials: CustomMaterial {
            property real progress: 0.0
            shadingMode: CustomMaterial.Unshaded
            sourceBlend: CustomMaterial.SrcAlpha
            destinationBlend: CustomMaterial.OneMinusSrcAlpha
            depthDrawMode: Material.NeverDepthDraw
            cullMode: Material.NoCulling
            vertexShader: "shaders/loading_fresnel.vert"
            fragmentShader: "shaders/loading_tape.frag"
        }
    }

    Model {
        objectName: "loading_particle"
        source: "#Rectangle"
        castsShadows: false
        receivesShadows: false
        instancing: ParticleInstancing {
            count: 2048
        }
        materials: CustomMaterial {
            // Where the particles are: the process part of the effect.
            property real timer: 0.0
            property bool loading_done: false
            property real shape_time: 1.5
            property real total_num: 2048.0
            property TextureInput vertex_pos: TextureInput {}
            property real time: 0.0
            // How they look.
            property real albedo_mul: 0.14
            shadingMode: CustomMaterial.Unshaded
            sourceBlend: CustomMaterial.SrcAlpha
            destinationBlend: CustomMaterial.One
            depthDrawMode: Material.NeverDepthDraw
            cullMode: Material.NoCulling
            vertexShader: "shaders/loading_particle.vert"
            fragmentShader: "shaders/loading_particle.frag"
        }
    }
}
