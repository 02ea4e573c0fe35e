import QtQuick
import Quorb

// The optimise button of the image task widget (and the guide's copy of it): a round wand
// button with its caption underneath.
BtnForOptimize {
    id: btn
    objectName: "BtnOptimize"
    width: 120
    height: 132
    label_size: 22
    txt: "LOC_OPTIMIZE"
    texture: "qrc:/assets/icons/optimize.svg"

    Rectangle {
        id: disc
        anchors.horizontalCenter: parent.horizontalCenter
        width: 88
        height: 88
        radius: 44
        gradient: Gradient {
            GradientStop { position: 0; color: "#7B61FF" }
            GradientStop { position: 1; color: "#3A22C9" }
        }
        border.color: btn.is_down ? "#ffffff" : Qt.rgba(1, 1, 1, 0.25)
        border.width: 2
        Image {
            anchors.centerIn: parent
            width: 48
            height: 48
            sourceSize: Qt.size(96, 96)
            source: btn.texture
        }
    }
    VxLabel {
        objectName: "LabelContent"
        anchors.top: disc.bottom
        anchors.topMargin: 6
        width: parent.width
        horizontal_alignment: Text.AlignHCenter
        color: VxTheme.text
    }
}
