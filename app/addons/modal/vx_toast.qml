import QtQuick
import Quorb

// A rounded dark pill near the top of the window: the type's icon (or the caller's) and the text.
VxToast {
    id: root

    readonly property real pad: 28
    readonly property real gap: 16
    readonly property real max_text_width: (parent ? parent.width : 750) - 220
    readonly property color accent: type === VxToast.SUCCESS ? "#34C759"
                                  : type === VxToast.ERROR ? "#FF453A" : "#8E8E93"

    x: parent ? (parent.width - width) / 2 : 0
    y: 120
    width: pad + icon_box.width + gap + label.width + pad
    height: Math.max(label.height + 32, 80)
    opacity: 0
    transformOrigin: Item.Top

    Component.onCompleted: reveal.start()

    ParallelAnimation {
        id: reveal
        NumberAnimation { target: root; property: "opacity"; from: 0; to: 1; duration: 160; easing.type: Easing.OutCubic }
        NumberAnimation { target: root; property: "scale"; from: 0.92; to: 1; duration: 160; easing.type: Easing.OutCubic }
    }

    Rectangle {
        anchors.fill: parent
        radius: Math.min(height / 2, 40)
        color: "#E61C1C1E"
        border.width: 1
        border.color: "#1FFFFFFF"
    }

    Item {
        id: icon_box
        x: root.pad
        width: 40
        height: 40
        anchors.verticalCenter: parent.verticalCenter

        Image {
            objectName: "ToastIcon"
            anchors.fill: parent
            visible: root.icon !== ""
            source: root.icon_url
            sourceSize: Qt.size(80, 80)
            fillMode: Image.PreserveAspectFit
        }

        // The type's own mark, drawn from plain shapes so it needs no font or picture.
        Rectangle {
            objectName: "ToastMark"
            anchors.fill: parent
            visible: root.icon === ""
            radius: width / 2
            color: root.accent

            // SUCCESS: a check mark.
            Item {
                anchors.fill: parent
                visible: root.type === VxToast.SUCCESS
                Rectangle { x: 9; y: 21; width: 11; height: 4; radius: 2; color: "white"; rotation: 45; antialiasing: true }
                Rectangle { x: 14; y: 18; width: 19; height: 4; radius: 2; color: "white"; rotation: -50; antialiasing: true }
            }
            // ERROR: an exclamation mark; DEFAULT: an "i".
            Rectangle {
                visible: root.type !== VxToast.SUCCESS
                x: (parent.width - width) / 2
                y: root.type === VxToast.ERROR ? 9 : 17
                width: 5; height: 15; radius: 2.5; color: "white"
            }
            Rectangle {
                visible: root.type !== VxToast.SUCCESS
                x: (parent.width - width) / 2
                y: root.type === VxToast.ERROR ? 27 : 9
                width: 5; height: 5; radius: 2.5; color: "white"
            }
        }
    }

    Text {
        id: label
        objectName: "ToastLabel"
        x: icon_box.x + icon_box.width + root.gap
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.max_text_width)
        // Server messages reach toasts: their text is never read as markup.
        textFormat: Text.PlainText
        text: root.text
        color: "#FFFFFF"
        font.pixelSize: 28
        font.weight: Font.Medium
        wrapMode: Text.Wrap
        maximumLineCount: 4
        elide: Text.ElideRight
        lineHeight: 1.1
    }
}
