import QtQuick3D

// The sand ground: the page reads its model on the glTF worker and builds it under this node.
Node {
    objectName: "ground_preset_06"
    property string model_path: ":/assets/models/place/ground_06.glb"
}
