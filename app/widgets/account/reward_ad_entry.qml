import QtQuick
import Quorb

// The reward pill of the home header: the drawing is the entry's own; the layout gives its text.
RewardAdEntry {
    width: 168
    height: 38

    VxLabel {
        objectName: "LabelReward"
        x: 36
        width: parent.width - 72
        height: parent.height
        horizontal_alignment: Text.AlignHCenter
        font_size: 22
        font_weight: VxTheme.weight_bold
        color: "#2a1a00"
    }
}
