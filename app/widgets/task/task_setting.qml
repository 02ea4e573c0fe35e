import QtQuick
import QtQuick.Controls.Basic
import VxEngine
import Quorb

// The generation settings page: the model version cards, the face-count slider, the PBR, HD
// texture and ultra geometry switches with their extra costs, and the texture size.
TaskSetting {
    id: page
    width: 750
    height: 1334
    page: 12 // TASK_SETTING
    post_enter: true
    post_exit: true

    Rectangle {
        anchors.fill: parent
        color: VxTheme.bg
    }

    VxLayout {
        id: header
        width: parent.width
        layout: "widgets/common/vx_header"
        onItem_changed: {
            if (!item) return
            item.title = "LOC_GENERATION_SETTINGS"
            item.margin_top = true
        }
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        contentHeight: column.height + VxTheme.space_xl * 2
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: VxTheme.page_margin
            y: VxTheme.space_m
            width: parent.width - 2 * VxTheme.page_margin
            spacing: VxTheme.space_l

            // --- model version ---
            Column {
                width: parent.width
                spacing: VxTheme.space_s
                VxLabel {
                    text: "LOC_MODEL_VERSION"
                    font_size: VxTheme.font_body
                    font_weight: VxTheme.weight_bold
                    color: VxTheme.text
                }
                Flow {
                    objectName: "ModelWrapper"
                    width: parent.width
                    spacing: VxTheme.space_s
                }
            }

            // --- face count ---
            Rectangle {
                width: parent.width
                height: faces.height + 2 * VxTheme.space_m
                radius: VxTheme.radius
                color: VxTheme.bg_raised
                Column {
                    id: faces
                    x: VxTheme.space_m
                    y: VxTheme.space_m
                    width: parent.width - 2 * VxTheme.space_m
                    spacing: VxTheme.space_s
                    Item {
                        width: parent.width
                        height: 40
                        VxLabel {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "LOC_POLYGON_COUNT"
                            font_size: VxTheme.font_body
                            color: VxTheme.text
                        }
                        VxLabel {
                            objectName: "LabelFaces"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            font_size: VxTheme.font_body
                            font_weight: VxTheme.weight_bold
                            color: VxTheme.gold
                        }
                    }
                    Slider {
                        id: slider
                        objectName: "SliderFaces"
                        width: parent.width
                        height: 56
                        from: 500
                        to: 1500000
                        stepSize: 100
                        value: 50000
                        background: Rectangle {
                            x: slider.leftPadding
                            y: slider.topPadding + slider.availableHeight / 2 - height / 2
                            width: slider.availableWidth
                            height: 10
                            radius: 5
                            color: VxTheme.bg_overlay
                            Rectangle {
                                width: slider.visualPosition * parent.width
                                height: parent.height
                                radius: 5
                                color: VxTheme.accent
                            }
                        }
                        handle: Rectangle {
                            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                            y: slider.topPadding + slider.availableHeight / 2 - height / 2
                            width: 44
                            height: 44
                            radius: 22
                            color: "#ffffff"
                            border.color: VxTheme.accent
                            border.width: 4
                        }
                    }
                }
            }

            // --- switches ---
            Rectangle {
                width: parent.width
                height: switches.height
                radius: VxTheme.radius
                color: VxTheme.bg_raised
                Column {
                    id: switches
                    width: parent.width

                    Item {
                        objectName: "PBRWrapper"
                        width: parent.width
                        height: 112
                        VxLabel {
                            x: VxTheme.space_m
                            anchors.verticalCenter: parent.verticalCenter
                            text: "LOC_PBR"
                            font_size: VxTheme.font_body
                            color: VxTheme.text
                        }
                        SwitchButton {
                            objectName: "BtnPbr"
                            anchors.right: parent.right
                            anchors.rightMargin: VxTheme.space_m
                            anchors.verticalCenter: parent.verticalCenter
                            width: 96
                            height: 56
                        }
                    }
                    Column {
                        objectName: "SettingWrapper"
                        width: parent.width
                        Rectangle { width: parent.width; height: 1; color: VxTheme.divider }
                        Item {
                            width: parent.width
                            height: 112
                            Row {
                                x: VxTheme.space_m
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: VxTheme.space_s
                                VxLabel {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "LOC_HD_TEXTURES"
                                    font_size: VxTheme.font_body
                                    color: VxTheme.text
                                }
                                VxLabel {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "+"
                                    font_size: VxTheme.font_small
                                    color: VxTheme.text_secondary
                                }
                                CreditView {
                                    objectName: "PriceHD"
                                    anchors.verticalCenter: parent.verticalCenter
                                    is_price: true
                                }
                            }
                            SwitchButton {
                                objectName: "BtnHDTexture"
                                anchors.right: parent.right
                                anchors.rightMargin: VxTheme.space_m
                                anchors.verticalCenter: parent.verticalCenter
                                width: 96
                                height: 56
                            }
                        }
                        Rectangle { width: parent.width; height: 1; color: VxTheme.divider }
                        Item {
                            width: parent.width
                            height: 112
                            Row {
                                x: VxTheme.space_m
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: VxTheme.space_s
                                VxLabel {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "LOC_ULTRA_GEOMETRY"
                                    font_size: VxTheme.font_body
                                    color: VxTheme.text
                                }
                                VxLabel {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "+"
                                    font_size: VxTheme.font_small
                                    color: VxTheme.text_secondary
                                }
                                CreditView {
                                    objectName: "PriceUltra"
                                    anchors.verticalCenter: parent.verticalCenter
                                    is_price: true
                                }
                            }
                            SwitchButton {
                                objectName: "BtnUltra"
                                anchors.right: parent.right
                                anchors.rightMargin: VxTheme.space_m
                                anchors.verticalCenter: parent.verticalCenter
                                width: 96
                                height: 56
                            }
                        }
                    }
                }
            }

            // --- texture size ---
            Column {
                width: parent.width
                spacing: VxTheme.space_s
                VxLabel {
                    text: "LOC_TEXTURE_SIZE"
                    font_size: VxTheme.font_body
                    font_weight: VxTheme.weight_bold
                    color: VxTheme.text
                }
                RadioGroup {
                    objectName: "TextureSizeGroup"
                    width: parent.width
                    height: 80
                    item_res: "widgets/task/btn_texture_size"
                }
                Rectangle {
                    objectName: "TextureSizeWrapper"
                    width: parent.width
                    height: 80
                    radius: 40
                    color: VxTheme.bg_raised
                    visible: false
                    VxLabel {
                        anchors.centerIn: parent
                        width: parent.width - 2 * VxTheme.space_m
                        horizontal_alignment: Text.AlignHCenter
                        text: "LOC_Z8_TEXTURE_HINT"
                        font_size: VxTheme.font_small
                        color: VxTheme.text_secondary
                    }
                }
            }
        }
    }
}
