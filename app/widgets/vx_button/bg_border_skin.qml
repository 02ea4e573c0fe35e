import QtQuick

Rectangle {
    anchors.fill: parent
    color: "transparent"
    radius: parent.radius
    border.width: 2
    border.color: parent.color
}
