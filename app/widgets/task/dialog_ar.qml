import QtQuick
import Quorb

// The augmented-reality dialog: a card in the middle of the dimmed window with the model's AR
// illustration, the AR button (its progress bar in its place while converting), and on iOS the
// measuring button with its hint; the hint area below fades in once the file is ready.
DialogAr {
    id: dialog
    anim_node: panel
    anim_type: VxDialogBase.CENTER_EXPAND

    Rectangle {
        anchors.fill: parent
        color: VxTheme.scrim
        opacity: dialog.backdrop_opacity
    }

    Item {
        id: panel
        objectName: "content"
        x: 50
        width: parent.width - 100
        height: column.height + 2 * VxTheme.space_xl
        anchors.verticalCenter: parent.verticalCenter
        property real progress: 0
        property point origin_pos
        property int dialog_type: 0
        opacity: progress
        transform: Scale {
            origin.x: panel.width / 2
            origin.y: panel.height / 2
            xScale: 0.85 + 0.15 * panel.progress
            yScale: 0.85 + 0.15 * panel.progress
        }

        // Takes the taps on the card.
        VxAbstractButton { anchors.fill: parent }
        Rectangle {
            anchors.fill: parent
            radius: VxTheme.radius_large
            color: VxTheme.bg_raised
            border.color: VxTheme.divider
            border.width: 1
        }

        Column {
            id: column
            x: 43
            y: VxTheme.space_xl
            width: parent.width - 86
            spacing: VxTheme.space_m

            VxLabel {
                objectName: "label_title"
                width: parent.width
                bbcode: true
                wrap: true
                horizontal_alignment: Text.AlignHCenter
                font_size: VxTheme.font_title
                font_weight: VxTheme.weight_bold
                color: VxTheme.text
            }

            Rectangle {
                width: parent.width
                height: 260
                radius: VxTheme.radius
                color: VxTheme.bg_overlay
                Image {
                    anchors.centerIn: parent
                    width: 150
                    height: 150
                    source: "qrc:/assets/icons/ar_cube.svg"
                    sourceSize: Qt.size(300, 300)
                }
                Loader {
                    objectName: "loading_view"
                    anchors { right: parent.right; top: parent.top; margins: VxTheme.space_s }
                    visible: false
                    active: visible
                    source: "qrc:/widgets/common/small_loading_view.qml"
                }
            }

            Item {
                width: parent.width
                height: VxTheme.button_height
                VxButton {
                    objectName: "btn_ar"
                    anchors.fill: parent
                    btn_size: VxBtnConstants.LARGE
                    btn_color: VxBtnConstants.COLORFUL
                    content: "LOC_TURN_ON_AR"
                    bold: true
                    left_icon: "qrc:/assets/icons/ar_cube.svg"
                }
                Item {
                    id: bar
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
                            width: parent.width * Math.max(0, Math.min(1, bar.value / 100))
                            height: parent.height
                            radius: parent.radius
                            color: VxTheme.accent
                        }
                    }
                }
            }

            VxButton {
                objectName: "btn_measuring"
                width: parent.width
                btn_size: VxBtnConstants.LARGE
                btn_color: VxBtnConstants.GRAY_BORDER
                content: "LOC_AR_MEASURE"
                left_icon: "qrc:/assets/icons/measure.svg"
                visible: false
            }
            VxLabel {
                objectName: "label_measuring_hint"
                width: parent.width
                wrap: true
                horizontal_alignment: Text.AlignHCenter
                font_size: VxTheme.font_small
                color: VxTheme.text_secondary
                text: "LOC_AR_MEASURE_HINT"
                visible: false
            }
            VxLabel {
                objectName: "hint_area"
                width: parent.width
                wrap: true
                horizontal_alignment: Text.AlignHCenter
                font_size: VxTheme.font_small
                color: VxTheme.text_secondary
                text: "LOC_AR_HINT"
            }
        }

        VxBgButton {
            objectName: "btn_close"
            anchors { top: parent.top; right: parent.right; margins: VxTheme.space_s }
            width: VxTheme.icon_size
            height: VxTheme.icon_size
            texture: "qrc:/assets/icons/close.svg"
        }
    }
}
