import QtQuick
import Quorb

// The default look of VxButton: its nine-patch background and a centred content row.
Item {
    id: skin
    anchors.fill: parent
    opacity: parent.tint === undefined || Qt.colorEqual(parent.tint, "#ffffff") ? 1.0 : 0.45

    BorderImage {
        id: bg
        objectName: "BtnBg"
        anchors.fill: parent
        // Reveal of a new style: the old texture fades out above the new one.
        property url origin_tex
        property url active_tex
        property size btn_size
        property real progress: 1
        horizontalTileMode: BorderImage.Stretch
        verticalTileMode: BorderImage.Stretch

        BorderImage {
            anchors.fill: parent
            source: bg.origin_tex
            visible: bg.progress < 1 && source != ""
            opacity: 1 - bg.progress
            border.left: bg.border.left; border.right: bg.border.right
            border.top: bg.border.top; border.bottom: bg.border.bottom
        }
    }

    Row {
        objectName: "ContentWrapper"
        anchors.centerIn: parent
        spacing: 0

        VxLabel {
            objectName: "LabelContent"
            anchors.verticalCenter: parent.verticalCenter
            horizontal_alignment: Text.AlignHCenter
            font_weight: VxTheme.weight_medium
        }
    }
}
