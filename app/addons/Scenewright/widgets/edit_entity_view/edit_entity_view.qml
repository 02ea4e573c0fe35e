import QtQuick
import Quorb

// The placement toolbar: a panel along the bottom of the stage with the step row above the six
// tools. The panel slides up on opening and down on closing.
EditEntityView {
    id: view
    width: 750
    height: 1334

    component ToolButton: VxBtnBase {
        id: button
        property url icon
        property string label
        property bool current: false
        width: 112
        height: 124
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 4
            width: 80
            height: 80
            radius: 40
            color: button.is_down ? VxTheme.accent_pressed : button.current ? VxTheme.accent : "#33ffffff"
            Image {
                anchors.centerIn: parent
                width: 40
                height: 40
                sourceSize: Qt.size(80, 80)
                source: button.icon
            }
        }
        VxLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            text: button.label
            font_size: VxTheme.font_caption
            color: VxTheme.text_secondary
        }
    }

    Item {
        objectName: "panel"
        width: parent.width
        height: 300
        y: parent.height - height

        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 120
            radius: VxTheme.radius_large
            color: "#e6141319"
            Rectangle { // the square lower corners
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: parent.radius
                color: parent.color
            }
        }

        // The step row: a hint, and two step buttons for rotate, scale and tilt.
        Item {
            objectName: "adjust_row"
            width: parent.width
            height: 96
            y: 12
            Rectangle {
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, hintLabel.implicitWidth + 260)
                height: 88
                radius: 44
                color: "#cc141319"
            }
            ToolButton {
                objectName: "btn_minus"
                icon: "qrc:/assets/icons/minus.svg"
                height: 88
                anchors { verticalCenter: parent.verticalCenter; right: hintLabel.left; rightMargin: 8 }
            }
            VxLabel {
                id: hintLabel
                objectName: "adjust_hint"
                anchors.centerIn: parent
                font_size: VxTheme.font_small
                color: "#ffffff"
            }
            ToolButton {
                objectName: "btn_plus"
                icon: "qrc:/assets/icons/add.svg"
                height: 88
                anchors { verticalCenter: parent.verticalCenter; left: hintLabel.right; leftMargin: 8 }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 140
            spacing: 4
            ToolButton { objectName: "btn_move"; btn_name: "place_btn_move"; icon: "qrc:/assets/icons/place_move.svg"; label: qsTrId("LOC_PLACE_MOVE"); current: view.tool === EditEntityView.MOVE }
            ToolButton { objectName: "btn_rotate"; btn_name: "place_btn_rotate"; icon: "qrc:/assets/icons/place_rotate.svg"; label: qsTrId("LOC_PLACE_ROTATE"); current: view.tool === EditEntityView.ROTATE }
            ToolButton { objectName: "btn_scale"; btn_name: "place_btn_scale"; icon: "qrc:/assets/icons/place_scale.svg"; label: qsTrId("LOC_PLACE_SCALE"); current: view.tool === EditEntityView.SCALE }
            ToolButton { objectName: "btn_detail"; btn_name: "place_btn_detail"; icon: "qrc:/assets/icons/place_tilt.svg"; label: qsTrId("LOC_PLACE_DETAIL"); current: view.tool === EditEntityView.DETAIL }
            ToolButton { objectName: "btn_delete"; btn_name: "place_btn_delete"; icon: "qrc:/assets/icons/delete.svg"; label: qsTrId("LOC_DELETE") }
            ToolButton { objectName: "btn_done"; btn_name: "place_btn_done"; icon: "qrc:/assets/icons/check.svg"; label: qsTrId("LOC_PLACE_DONE") }
        }
    }
}
