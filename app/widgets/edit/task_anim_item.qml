import QtQuick
import Quorb

// An animation tile: a rounded frame (purple while selected), the animation's name, the playing
// mark while it plays, and the delete button in its corner.
TaskAnimItem {
    id: tile
    // The grids of the list framework size their cells from the implicit size.
    implicitWidth: 160
    implicitHeight: 112
    width: implicitWidth
    height: implicitHeight
    opacity: tile.tint.a

    Rectangle {
        anchors.fill: parent
        radius: VxTheme.radius
        color: tile.active_bg ? "#3A2F7A" : Qt.rgba(1, 1, 1, 0.06)
        border.color: tile.active_bg ? "#9F91FF" : Qt.rgba(1, 1, 1, 0.7)
        border.width: 2
    }
    VxLabel {
        objectName: "LabelName"
        anchors.centerIn: parent
        width: parent.width - 24
        horizontal_alignment: Text.AlignHCenter
        visible: tile.label_shown
        elide: true
        font_size: VxTheme.font_small
        color: tile.label_tint
    }
    Image {
        anchors.centerIn: parent
        width: 48
        height: 48
        visible: tile.icon_shown
        source: "qrc:/assets/icons/playing.svg"
        sourceSize: Qt.size(96, 96)
    }
    Item {
        objectName: "GroupDel"
        anchors { top: parent.top; right: parent.right; topMargin: -12; rightMargin: -12 }
        width: 44
        height: 44
        visible: false
        VxBgButton {
            objectName: "BtnDel"
            anchors.fill: parent
            texture: "qrc:/assets/icons/remove_small.svg"
            btn_name: ""
        }
    }
}
