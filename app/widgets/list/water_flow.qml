import QtQuick
import Quorb

// The waterfall list: the scrolled content is a margin box around one column: leading spacer,
// the row of column boxes (made by code), status area, loading-more row, fill, trailing spacer.
WaterFlow {
    id: list
    width: parent ? parent.width : 750
    height: parent ? parent.height : 1334

    VxBox {
        objectName: "ListWrapper"
        mode: VxBox.STACK

        VxBox {
            objectName: "VContainer"
            mode: VxBox.VERTICAL

            Item { objectName: "SliderHeader" }
            VxGrid { objectName: "ListView" }
            Item {
                objectName: "StatusWrapper"
                Item {
                    objectName: "CenterLoadingWrapper"
                    anchors.fill: parent
                    VXLoading {
                        anchors.centerIn: parent
                        width: 64
                        height: 64
                        color: VxTheme.text_secondary
                    }
                }
                Column {
                    objectName: "EmptyWrapper"
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: VxTheme.space_m
                    Image {
                        objectName: "TextureEmpty"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 200
                        height: 200
                        fillMode: Image.PreserveAspectFit
                        sourceSize: Qt.size(400, 400)
                        visible: false
                    }
                    VxLabel {
                        objectName: "LabelEmpty"
                        width: parent.width
                        wrap: true
                        horizontal_alignment: Text.AlignHCenter
                        font_size: VxTheme.font_body
                        color: "#65636C"
                    }
                }
            }
            Item {
                objectName: "LoadinMoreWrapper"
                implicitHeight: 96
                implicitWidth: 96
                VXLoading {
                    objectName: "LoadingMoreView"
                    anchors.centerIn: parent
                    width: 48
                    height: 48
                    color: VxTheme.text_secondary
                }
            }
            Item { objectName: "FillControl" }
            Item { objectName: "SliderFooter" }
        }

    }
}
