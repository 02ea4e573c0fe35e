import QtQuick
import Quorb

// Stands in for the rig offer: a dialog that records its info and stays until closed.
VxDialogBase {
    id: dialog
    anim_node: panel
    Item {
        id: panel
        property real progress: 0
        property point origin_pos
        property int dialog_type: 0
    }
}
