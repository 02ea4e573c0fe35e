import QtQuick
import Quorb

// The popover: its content on a raised card, grown from the anchor's corner. A tap beside it
// closes it.
VxMenuDialog {
    id: dialog
    anim_node: reveal
    anim_type: VxDialogBase.EXPAND

    VxAbstractButton {
        anchors.fill: parent
        anchors.leftMargin: -VxCanvas.side
        anchors.rightMargin: -VxCanvas.side
        onPressed: dialog.on_dismiss()
    }

    Item {
        id: reveal
        anchors.fill: parent
        property real progress: 0
        property point origin_pos
        property int dialog_type: 1
        opacity: progress
        transform: Scale {
            origin.x: reveal.origin_pos.x
            origin.y: reveal.origin_pos.y
            xScale: 0.6 + 0.4 * reveal.progress
            yScale: 0.6 + 0.4 * reveal.progress
        }

        Rectangle {
            x: wrapper.x
            y: wrapper.y
            width: wrapper.width
            height: wrapper.height
            radius: VxTheme.radius
            color: VxTheme.bg_overlay
            border.color: VxTheme.divider
        }
        Item {
            id: wrapper
            objectName: "ContentWrapper"
            property color color: "transparent"
            width: childrenRect.width
            height: childrenRect.height
        }
    }
}
