import QtQuick
import Quorb

// The loading hint: a bubble with a small icon on its corner that pops in, and shrinks away on
// hide. A soft dim behind it, in step with the bubble, keeps the page's texts from running into
// it.
DialogAlert {
    id: alert

    Rectangle {
        objectName: "Backing"
        anchors.fill: parent
        anchors.leftMargin: -VxCanvas.side
        anchors.rightMargin: -VxCanvas.side
        color: VxTheme.scrim
        opacity: 0.75 * Math.max(0, Math.min(1, bubble.scale))
    }

    Item {
        id: bubble
        objectName: "MarginContainer2"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * VxTheme.page_margin, label.implicitWidth + 2 * VxTheme.space_l)
        height: label.implicitHeight + 2 * VxTheme.space_m

        Rectangle {
            anchors.fill: parent
            radius: VxTheme.radius
            color: VxTheme.bg_overlay
            border.color: VxTheme.accent_soft
            border.width: 2
        }
        VxLabel {
            id: label
            objectName: "LabelContent"
            anchors.centerIn: parent
            width: parent.width - 2 * VxTheme.space_l
            wrap: true
            horizontal_alignment: Text.AlignHCenter
            font_size: VxTheme.font_body
            color: VxTheme.text
        }

        // A small spark on the bubble's left corner; it rides on the bubble's scale.
        Item {
            objectName: "MarginContainerSmallIcon"
            width: 56
            height: 56
            Rectangle {
                anchors.centerIn: parent
                width: 40; height: 40; radius: 20
                color: VxTheme.accent
                Rectangle { anchors.centerIn: parent; width: 14; height: 14; radius: 7; color: VxTheme.text }
            }
        }
    }

    SequentialAnimation {
        objectName: "show_alert"
        NumberAnimation { target: bubble; property: "scale"; from: 0; to: 1.08; duration: 220; easing.type: Easing.OutCubic }
        NumberAnimation { target: bubble; property: "scale"; to: 1; duration: 120; easing.type: Easing.InOutQuad }
    }
    SequentialAnimation {
        objectName: "hide_alert"
        NumberAnimation { target: bubble; property: "scale"; to: 0; duration: 200; easing.type: Easing.InCubic }
    }
}
