import QtQuick
import Quorb

// A coin and the amount beside it, vertically centred; the row takes its content's size.
Item {
    id: skin
    anchors.fill: parent
    implicitWidth: row.width
    implicitHeight: row.height
    Component.onCompleted: {
        if (parent.width <= 0) parent.width = Qt.binding(function() { return row.width })
        if (parent.height <= 0) parent.height = Qt.binding(function() { return row.height })
    }

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        leftPadding: 8
        spacing: 6
        Item {
            id: coin
            objectName: "TextureCoin"
            property color color: "#F9CF00"
            width: 32
            height: 32
            anchors.verticalCenter: parent.verticalCenter

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: coin.color
            }
            Rectangle {
                anchors.centerIn: parent
                width: parent.width * 0.68
                height: width
                radius: width / 2
                color: "transparent"
                border.color: Qt.darker(coin.color, 1.35)
                border.width: Math.max(2, parent.width * 0.08)
            }
            Rectangle {
                anchors.centerIn: parent
                width: parent.width * 0.26
                height: width
                rotation: 45
                color: Qt.darker(coin.color, 1.35)
            }
        }
        VxLabel {
            objectName: "LabelAmount"
            anchors.verticalCenter: parent.verticalCenter
            font_size: 28
            font_weight: VxTheme.weight_bold
        }
    }
}
