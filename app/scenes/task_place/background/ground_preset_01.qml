import QtQuick3D

// The white board ground: the page reads its model on the glTF worker and builds it under this node.
Node {
    objectName: "ground_preset_01"
    property string model_path: ":/assets/models/place/ground_01.glb"
}
