import QtQuick
import Quorb
import VxEngine

// The banner: a clipped strip of pages (made by code) over the whole area, the row of dots at
// the bottom, and the on-screen notifier that starts and stops the auto-scroll.
BannerWidget {
    id: banner
    implicitHeight: 300

    Item {
        objectName: "ScrollArea"
        anchors.fill: parent
        clip: true
        VxBox {
            objectName: "PageRow"
            mode: VxBox.HORIZONTAL
            height: parent.height
            width: implicitWidth
        }
    }
    Row {
        objectName: "DotsContainer"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: VxTheme.space_s
        spacing: VxTheme.space_xs
    }
    VxOnScreenNotifier {
        objectName: "VisibleNotifier"
        anchors.fill: parent
    }
}
