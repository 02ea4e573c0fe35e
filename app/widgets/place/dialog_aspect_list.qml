import QtQuick
import Quorb

// The photo frame's aspect choice: a small dark panel of the three presets under the size
// button. A tap beside it closes it.
DialogAspectList {
    id: dialog
    anim_node: panel
    anim_type: VxDialogBase.EXPAND

    // One preset's chip, as in widgets/place/aspect_item.
    component AspectChip: AspectItem {
        width: parent.width
        height: 88
        Rectangle { objectName: "SelectedBg"; anchors.fill: parent; radius: 20; color: "#33FFFFFF"; visible: false }
        Rectangle {
            objectName: "SelectedBorder"
            anchors.fill: parent
            radius: 20
            color: "transparent"
            border.color: VxTheme.accent
            border.width: 3
            visible: false
        }
        VxLabel {
            objectName: "Label"
            anchors.centerIn: parent
            font_size: VxTheme.font_small
            font_weight: VxTheme.weight_medium
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: dialog._on_close(VxDialogBase.CLOSE)
    }

    Item {
        id: wrapper
        objectName: "Wrapper"
        width: 440
        height: panel.height

        Item {
            id: panel
            property real progress: 0
            property point origin_pos
            property int dialog_type: 0
            width: parent.width
            height: column.height + 2 * VxTheme.space_s
            opacity: progress
            transform: Scale {
                origin.x: panel.width / 2
                origin.y: 0
                yScale: 0.8 + 0.2 * panel.progress
            }

            Rectangle {
                anchors.fill: parent
                radius: VxTheme.radius
                color: "#E6201E2F"
                border.color: VxTheme.divider
            }
            MouseArea { anchors.fill: parent }  // a tap on the panel is not a tap beside it

            Column {
                id: column
                x: VxTheme.space_s
                y: VxTheme.space_s
                width: parent.width - 2 * VxTheme.space_s
                spacing: VxTheme.space_xs

                AspectChip { objectName: "Aspect11"; aspect: 0 }
                AspectChip { objectName: "Aspect169"; aspect: 1 }
                AspectChip { objectName: "Aspect916"; aspect: 2 }
            }
        }
    }
}
