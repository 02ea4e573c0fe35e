import QtQuick3D

// The street ground: the page reads its model on the glTF worker and builds it under this node.
Node {
    objectName: "ground_preset_04"
    property string model_path: ":/assets/models/place/ground_04.glb"
}
