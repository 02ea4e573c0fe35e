import QtQuick3D

// The water ground: the page reads its model on the glTF worker and builds it under this node.
Node {
    objectName: "ground_preset_03"
    property string model_path: ":/assets/models/place/ground_03.glb"
}
