import QtQuick3D

// The grass ground: the page reads its model on the glTF worker and builds it under this node.
Node {
    objectName: "ground_preset_02"
    property string model_path: ":/assets/models/place/ground_02.glb"
}
