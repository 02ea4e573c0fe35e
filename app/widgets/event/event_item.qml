import QtQuick
import VxEngine
import Quorb

// The event card: the banner in a rounded frame, a dimming mark with "Ended" over a finished
// event, and a transparent button over it all (the events list's; hidden in the carousel).
EventItem {
    id: card
    width: parent ? parent.width : 686
    implicitWidth: 686
    implicitHeight: Math.round(width * 0.4)
    height: implicitHeight

    VxMaterial { id: rounded; corner_radius: VxTheme.radius_large }

    VxLayout {
        objectName: "Cover"
        anchors.fill: parent
        layout: "widgets/common/vx_cover"
        onItem_changed: if (item) {
            item.image_size_mode = VxCover.FILL
            item.is_fill = true
            item.corner_radius = VxTheme.radius_large
            item.cover_material = rounded
            item.img_type = AssetManager.COVER
            item.set_img_mode()
        }
    }

    Rectangle {
        objectName: "MaskEnded"
        anchors.fill: parent
        radius: VxTheme.radius_large
        color: Qt.rgba(0.04, 0.04, 0.06, 0.62)
        visible: false

        Rectangle {
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: VxTheme.space_m
            width: ended_label.implicitWidth + 2 * VxTheme.space_s
            height: 48
            radius: 24
            color: Qt.rgba(1, 1, 1, 0.14)
            VxLabel {
                id: ended_label
                anchors.centerIn: parent
                text: "LOC_EVENT_ENDED"
                font_size: VxTheme.font_small
                color: VxTheme.text
            }
        }
    }

    VxAbstractButton {
        objectName: "BtnOpen"
        anchors.fill: parent
        visible: false
    }
}
