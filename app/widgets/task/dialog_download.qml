import QtQuick
import Quorb

// The download sheet's content: the format tiles in a grid of three, the download button, and
// in its place while converting the progress bar. A mask over the tiles takes their taps while
// a conversion runs; the small spinner shows while the task's sub-tasks are fetched.
DialogDownload {
    id: dialog
    width: parent ? parent.width : 654
    height: column.height

    Column {
        id: column
        width: parent.width
        spacing: VxTheme.space_l
        topPadding: VxTheme.space_s

        Item {
            width: parent.width
            height: Math.max(grid.height, 120)

            Grid {
                id: grid
                objectName: "grid"
                anchors.horizontalCenter: parent.horizontalCenter
                columns: 3
                spacing: VxTheme.space_m
                // Tiles share the width in threes.
                property real tile_width: (dialog.width - 2 * spacing) / 3
                function fit() {
                    for (let i = 0; i < children.length; ++i) children[i].width = tile_width
                }
                onChildrenChanged: fit()
                onTile_widthChanged: fit()
            }
            VxAbstractButton {
                objectName: "btn_mask"
                anchors.fill: parent
                visible: false
            }
            Loader {
                objectName: "loading_view"
                anchors.centerIn: parent
                visible: false
                active: visible
                source: "qrc:/widgets/common/small_loading_view.qml"
            }
        }

        Item {
            width: parent.width
            height: VxTheme.button_height

            VxButton {
                objectName: "btn_download"
                anchors.fill: parent
                btn_size: VxBtnConstants.LARGE
                btn_color: VxBtnConstants.COLORFUL
                content: "LOC_DOWNLOAD"
                bold: true
            }
            Item {
                id: progress
                objectName: "progress_bar"
                property real value: 0
                anchors.fill: parent
                visible: false
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 16
                    radius: 8
                    color: VxTheme.bg_overlay
                    Rectangle {
                        width: parent.width * Math.max(0, Math.min(1, progress.value / 100))
                        height: parent.height
                        radius: parent.radius
                        color: VxTheme.accent
                        Behavior on width { NumberAnimation { duration: 120 } }
                    }
                }
                VxLabel {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.verticalCenter
                    anchors.topMargin: 16
                    text: Math.round(progress.value) + "%"
                    font_size: VxTheme.font_small
                    color: VxTheme.text_secondary
                }
            }
        }
    }
}
