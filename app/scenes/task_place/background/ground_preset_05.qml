import QtQuick3D

// The snow ground: the page reads its model on the glTF worker and builds it under this node.
Node {
    objectName: "ground_preset_05"
    property string model_path: ":/assets/models/place/ground_05.glb"
}
