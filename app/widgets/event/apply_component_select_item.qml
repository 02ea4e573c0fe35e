import QtQuick
import Quorb

// One chosen model or picture: its cover in a rounded square, a spinner while it loads or
// uploads, and a delete button in its corner.
ApplyComponentSelectItem {
    id: tile
    implicitWidth: 200
    implicitHeight: width

    VxMaterial { id: rounded; corner_radius: VxTheme.radius }

    Item {
        objectName: "Content"
        anchors.fill: parent

        Rectangle {
            objectName: "Bg"
            anchors.fill: parent
            radius: VxTheme.radius
            color: VxTheme.bg_raised
        }
        VxImage {
            objectName: "Cover"
            anchors.fill: parent
            corner_radius: VxTheme.radius
            material: rounded
            fill_mode: VxTexture.CROP
        }
        Rectangle {
            objectName: "Loading"
            anchors.fill: parent
            radius: VxTheme.radius
            color: Qt.rgba(0, 0, 0, 0.45)
            visible: false
            VXLoading {
                anchors.centerIn: parent
                width: 56
                height: 56
            }
        }
        VxBgButton {
            objectName: "BtnDelete"
            anchors { right: parent.right; top: parent.top; margins: 8 }
            width: 44
            height: 44
            texture: "qrc:/assets/icons/close.svg"
            btn_name: "event_apply_btn_delete"
            Rectangle {
                anchors.fill: parent
                z: -1
                radius: width / 2
                color: Qt.rgba(0, 0, 0, 0.55)
            }
        }
    }
}
