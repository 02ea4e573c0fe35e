import QtQuick

// The default look of RadioGroup: a rounded track, the sliding indicator, the row of options.
Item {
    anchors.fill: parent

    Rectangle {
        objectName: "BgTexture"
        anchors.fill: parent
        radius: height / 2
    }
    Rectangle {
        objectName: "SliderBg"
        y: 4
        height: parent.height - 8
        radius: height / 2
    }
    Row {
        objectName: "ListView"
        anchors.fill: parent
    }
}
