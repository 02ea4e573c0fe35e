import QtQuick
import Quorb

// The offline view: the message and a retry button centred over a full-area background.
VxNetErr {
    id: root
    width: parent ? parent.width : 750
    height: parent ? parent.height : VxCanvas.height

    // Shown over the modal layer, the background also covers the window's sides.
    Rectangle {
        objectName: "RectBg"
        anchors.fill: parent
        anchors.leftMargin: -VxCanvas.side
        anchors.rightMargin: -VxCanvas.side
        color: "#101010"
    }
    // Takes the presses that would fall through the background to the page under it.
    VxAbstractButton { anchors.fill: parent }

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * VxTheme.page_margin
        spacing: VxTheme.space_xl

        // A cloud with a slash: no connection.
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            height: 120
            Rectangle { x: 20; y: 50; width: 120; height: 56; radius: 28; color: VxTheme.bg_overlay }
            Rectangle { x: 40; y: 24; width: 64; height: 64; radius: 32; color: VxTheme.bg_overlay }
            Rectangle { x: 78; y: 36; width: 52; height: 52; radius: 26; color: VxTheme.bg_overlay }
            Rectangle {
                anchors.centerIn: parent
                width: 150; height: 8; radius: 4
                rotation: -35
                color: VxTheme.text_secondary
            }
        }

        VxLabel {
            objectName: "LabelErr"
            width: parent.width
            wrap: true
            horizontal_alignment: Text.AlignHCenter
            font_size: VxTheme.font_body
            color: VxTheme.text_secondary
        }

        VxButton {
            objectName: "BtnRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            btn_size: VxBtnConstants.MIDDLE
            btn_color: VxBtnConstants.COLORFUL
            content: "LOC_NET_ERR_RETRY"
            font_size: VxTheme.font_button
            fit_content: true
            fit_min_size: Qt.size(320, 0)
        }
    }
}
