import QtQuick
import VxEngine
import Quorb

// Image optimisation: the first-use guide (a copy of the optimise button where the real one is,
// a pointer and a confirm button) and the seven styles with their cost on a bottom card.
DialogOptimize {
    id: dialog
    anim_node: panel
    anim_type: VxDialogBase.CENTER_EXPAND

    Rectangle {
        anchors.fill: parent
        color: "#000000"
        opacity: 0.72 * dialog.backdrop_opacity
    }
    VxAbstractButton {
        objectName: "BtnBg"
        anchors.fill: parent
    }

    Item {
        id: panel
        property real progress: 0
        property point origin_pos
        property int dialog_type: 0
        anchors.fill: parent
        opacity: progress

        // --- the guide ---
        Column {
            id: guide
            objectName: "WrapperGuide"
            width: parent.width
            Item {
                objectName: "EmptyControl"
                width: 1
                height: 0
            }
            Item {
                objectName: "BtnOptimizeWrapper"
                width: copy.width + 96
                height: copy.height
                VxLayout {
                    id: copy_host
                    x: 48
                    width: item ? item.width : 120
                    height: item ? item.height : 132
                    layout: "widgets/create/btn_optimize"
                    readonly property var copy: item
                }
                readonly property alias copy: copy_host
            }
            Item {
                id: pointer
                objectName: "TrangleWrapper"
                width: 32 + copy_host.width
                height: 40
                Image {
                    id: arrow
                    x: 16 + copy_host.width / 2 - width / 2
                    y: 12
                    width: 32
                    height: 20
                    source: "qrc:/assets/icons/pointer.svg"
                    sourceSize: Qt.size(64, 40)
                }
            }
            Item {
                width: parent.width
                height: hint_card.height
                Rectangle {
                    id: hint_card
                    x: VxTheme.page_margin
                    width: parent.width - 2 * VxTheme.page_margin
                    height: hint_column.height + 2 * VxTheme.space_m
                    radius: VxTheme.radius_large
                    color: VxTheme.bg_raised
                    Column {
                        id: hint_column
                        x: VxTheme.space_m
                        y: VxTheme.space_m
                        width: parent.width - 2 * VxTheme.space_m
                        spacing: VxTheme.space_m
                        VxLabel {
                            width: parent.width
                            wrap: true
                            text: "LOC_OPTIMIZE_GUIDE"
                            font_size: VxTheme.font_body
                            color: VxTheme.text
                        }
                        VxButton {
                            objectName: "BtnSubmit"
                            width: parent.width
                            btn_color: VxBtnConstants.COLORFUL
                            content: "LOC_OPTIMIZE_TRY"
                            btn_name: "optimize_guide_btn_submit"
                        }
                    }
                }
            }
        }

        // --- the styles ---
        Item {
            id: optimize
            objectName: "WrapperOptimize"
            anchors.fill: parent
            visible: false

            Rectangle {
                id: card
                width: parent.width
                height: card_column.height + VxTheme.space_xl * 2
                y: parent.height - height
                radius: VxTheme.radius_large
                color: VxTheme.bg_raised
                VxAbstractButton { anchors.fill: parent }

                Column {
                    id: card_column
                    x: VxTheme.page_margin
                    y: VxTheme.space_xl
                    width: parent.width - 2 * VxTheme.page_margin
                    spacing: VxTheme.space_m

                    Item {
                        width: parent.width
                        height: 56
                        ShaderEffect {
                            id: tex_left
                            objectName: "TexLeft"
                            x: parent.width / 2 - title.width / 2 - width - VxTheme.space_s
                            anchors.verticalCenter: parent.verticalCenter
                            width: 40
                            height: 40
                            property variant source: Image { source: "qrc:/assets/icons/sparkle.svg"; sourceSize: Qt.size(80, 80) }
                            property point center_point: Qt.point(0, 0)
                            property point origin: Qt.point(0, 0)
                            property size size: Qt.size(width, height)
                            property real progress: 1
                            property color rim: "#F9CF00"
                            fragmentShader: "qrc:/assets/shaders/center_point.frag.qsb"
                        }
                        VxLabel {
                            id: title
                            anchors.centerIn: parent
                            text: "LOC_OPTIMIZE_TITLE"
                            font_size: VxTheme.font_title
                            font_weight: VxTheme.weight_bold
                            color: VxTheme.text
                        }
                        ShaderEffect {
                            id: tex_right
                            objectName: "TexRight"
                            x: parent.width / 2 + title.width / 2 + VxTheme.space_s
                            anchors.verticalCenter: parent.verticalCenter
                            width: 40
                            height: 40
                            property variant source: Image { source: "qrc:/assets/icons/sparkle.svg"; sourceSize: Qt.size(80, 80) }
                            property point center_point: Qt.point(0, 0)
                            property point origin: Qt.point(0, 0)
                            property size size: Qt.size(width, height)
                            property real progress: 1
                            property color rim: "#F9CF00"
                            fragmentShader: "qrc:/assets/shaders/center_point.frag.qsb"
                        }
                    }
                    VxLabel {
                        objectName: "LabelHint"
                        width: parent.width
                        bbcode: true
                        horizontal_alignment: Text.AlignHCenter
                        font_size: VxTheme.font_small
                        color: VxTheme.text_secondary
                    }
                    Grid {
                        id: styles
                        columns: 4
                        spacing: VxTheme.space_s
                        anchors.horizontalCenter: parent.horizontalCenter
                        Repeater {
                            model: [
                                { name: "BtnStyle1", tint: "#E0598B", icon: "sparkle" },
                                { name: "BtnStyle2", tint: "#4C8DF6", icon: "image_small" },
                                { name: "BtnStyle3", tint: "#F39C3D", icon: "optimize" },
                                { name: "BtnStyle4", tint: "#36B37E", icon: "model" },
                                { name: "BtnStyle5", tint: "#9B59F6", icon: "sparkle" },
                                { name: "BtnStyle6", tint: "#1FB5C9", icon: "image_small" },
                                { name: "BtnStyle7", tint: "#D9534F", icon: "edit" }
                            ]
                            VxLayout {
                                width: 150
                                height: 196
                                layout: "widgets/create/btn_for_optimize"
                                onItem_changed: {
                                    if (!item) return
                                    item.objectName = modelData.name
                                    item.show_anim = true
                                    item.tint = modelData.tint
                                    item.texture = "qrc:/assets/icons/" + modelData.icon + ".svg"
                                    item.label_size = 22
                                    item.txt = "LOC_IMG_STYLE_" + (index + 1)
                                    item.btn_name = "optimize_btn_style_" + (index + 1)
                                }
                            }
                        }
                    }
                    Item {
                        objectName: "WrapperLabelDesc"
                        width: parent.width
                        height: 0
                        VxLabel {
                            objectName: "LabelDesc"
                            width: parent.width
                            wrap: true
                            horizontal_alignment: Text.AlignHCenter
                            text: "LOC_OPTIMIZE_DESC"
                            font_size: VxTheme.font_caption
                            color: VxTheme.text_disabled
                        }
                    }
                    VxAbstractButton {
                        objectName: "BtnClose"
                        width: parent.width
                        height: VxTheme.button_height_small
                        VxLabel {
                            objectName: "LabelClose"
                            anchors.centerIn: parent
                            width: parent.width
                            bbcode: true
                            horizontal_alignment: Text.AlignHCenter
                            font_size: VxTheme.font_body
                            color: VxTheme.text_secondary
                        }
                    }
                }
            }
        }
    }

    AnimationPlayer {
        objectName: "AnimationPlayer"
        VxAnimation {
            name: "RESET"
            VxTrack { target: pointer; property: "opacity"; to: 0 }
            VxTrack { target: hint_card; property: "opacity"; to: 0 }
            VxTrack { target: card; property: "opacity"; to: 0 }
            VxTrack { target: tex_left; property: "progress"; to: 0 }
            VxTrack { target: tex_right; property: "progress"; to: 0 }
        }
        VxAnimation {
            name: "show_guide"
            duration: 1000
            VxTrack { target: pointer; property: "opacity"; from: 0; to: 1; duration: 300 }
            VxTrack { target: arrow; property: "y"; from: 24; to: 8; duration: 500; easing: Easing.OutBack }
            VxTrack { target: hint_card; property: "opacity"; from: 0; to: 1; start: 200; duration: 400 }
        }
        VxAnimation {
            name: "show_optimize"
            duration: 600
            VxTrack { target: card; property: "opacity"; from: 0; to: 1; duration: 250 }
            VxTrack { target: card; property: "y"; from: optimize.height; to: optimize.height - card.height; duration: 400; easing: Easing.OutCubic }
            VxTrack { target: tex_left; property: "progress"; from: 0; to: 1; start: 200; duration: 400 }
            VxTrack { target: tex_right; property: "progress"; from: 0; to: 1; start: 200; duration: 400 }
        }
        VxAnimation {
            name: "hide_anim"
            VxTrack { target: card; property: "opacity"; to: 0; start: 300; duration: 300 }
            VxTrack { target: hint_card; property: "opacity"; to: 0; duration: 200 }
        }
    }
}
