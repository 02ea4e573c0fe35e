import QtQuick
import Quorb

// The shader warm-up node as the start-up layout holds it.
PreShader {
    width: 1
    height: 1
    Item {
        objectName: "ShaderPre"
        width: 240
        height: 128
        visible: false
    }
}
