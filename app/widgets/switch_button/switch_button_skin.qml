import QtQuick

// The default look of SwitchButton: a pill track in the track colour and a round knob.
Item {
    id: skin
    anchors.fill: parent
    readonly property var sw: parent

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: skin.sw ? skin.sw.track_color : "#29282F"
    }
    Rectangle {
        objectName: "SwitchSlider"
        width: skin.height - 8
        height: width
        radius: width / 2
        color: skin.sw ? skin.sw.knob_color : "#3d3c45"
    }
}
