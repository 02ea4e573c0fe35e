import QtQuick
import VxEngine
import Quorb

// The texture generation page: the reference picture (or the empty state with the picker
// button), a short explanation, and the generate button with the texture task's price.
EditTexGeneration {
    id: page
    width: 750
    height: VxCanvas.height
    page: 11 // EDIT_TEX_GENERATION
    post_enter: true
    post_exit: true

    Rectangle {
        anchors.fill: parent
        color: VxTheme.bg
    }

    VxLayout {
        id: header
        width: parent.width
        z: 1
        layout: "widgets/common/vx_header"
        onItem_changed: {
            if (!item) return
            item.title = "LOC_TEX_GENERATION_TITLE"
            item.margin_top = true
            item.page = 11
        }
    }

    // The picture area: a square as large as the room between the header and the hint allows.
    Item {
        id: area
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: hint.top }
        anchors.margins: VxTheme.page_margin
        anchors.topMargin: VxTheme.space_m

        Rectangle {
            id: frame
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height)
            height: width
            radius: VxTheme.radius_large
            color: VxTheme.bg_raised
            border.color: VxTheme.border
            border.width: 2

            Item {
                objectName: "ImageWrapper"
                anchors.fill: parent
                visible: false
                VxImage {
                    objectName: "Picture"
                    anchors.fill: parent
                    anchors.margins: 2
                    fill_mode: VxTexture.FIT
                    corner_radius: VxTheme.radius_large
                }
                VxBgButton {
                    objectName: "BtnDelete"
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: VxTheme.space_s
                    width: 72
                    height: 72
                    texture: "qrc:/assets/icons/delete.svg"
                    btn_name: "edit_tex_btn_delete"
                }
            }

            Column {
                objectName: "EmptyGroup"
                anchors.centerIn: parent
                width: parent.width - 2 * VxTheme.space_xl
                spacing: VxTheme.space_m
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 120
                    height: 120
                    sourceSize: Qt.size(120, 120)
                    source: "qrc:/assets/icons/edit_texture.svg"
                    opacity: 0.8
                }
                VxLabel {
                    width: parent.width
                    horizontal_alignment: Text.AlignHCenter
                    wrap: true
                    text: "LOC_TEX_EMPTY_HINT"
                    font_size: VxTheme.font_body
                    color: VxTheme.text_secondary
                }
                VxButton {
                    objectName: "BtnPicker"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 360
                    height: VxTheme.button_height
                    btn_size: VxBtnConstants.MIDDLE
                    btn_color: VxBtnConstants.COLORFUL_BORDER
                    left_icon: "qrc:/assets/icons/gallery.svg"
                    content: "LOC_TEX_PICK_IMAGE"
                    font_size: VxTheme.font_button
                    btn_name: "edit_btn_img_picker"
                    page: 11
                }
            }
        }
    }

    VxLabel {
        id: hint
        anchors { left: parent.left; right: parent.right; bottom: bar.top }
        anchors.leftMargin: VxTheme.page_margin
        anchors.rightMargin: VxTheme.page_margin
        anchors.bottomMargin: VxTheme.space_m
        horizontal_alignment: Text.AlignHCenter
        wrap: true
        text: "LOC_TEX_HINT"
        font_size: VxTheme.font_small
        color: VxTheme.text_secondary
    }

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: VxTheme.button_height + 2 * VxTheme.space_m + safe.margin_bottom
        color: VxTheme.bg_raised
        Rectangle { width: parent.width; height: 2; color: VxTheme.divider }
        VxSafeArea {
            id: safe
            anchors.fill: parent
            ingore_t: true
            Item {
                VxButton {
                    objectName: "BtnGenerate"
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                    anchors.leftMargin: VxTheme.page_margin
                    anchors.rightMargin: VxTheme.page_margin
                    height: VxTheme.button_height
                    btn_size: VxBtnConstants.LARGE
                    btn_color: VxBtnConstants.GRAY
                    btn_name: "edit_btn_generate_texture"
                    page: 11

                    Row {
                        anchors.centerIn: parent
                        spacing: VxTheme.space_s
                        Row {
                            objectName: "LabelGenerate"
                            anchors.verticalCenter: parent.verticalCenter
                            VxLabel {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "LOC_TEX_GENERATE"
                                font_size: VxTheme.font_button
                                font_weight: VxTheme.weight_bold
                                color: "#000000"
                            }
                        }
                        Row {
                            objectName: "LabelGenerating"
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: VxTheme.space_xs
                            visible: false
                            VxLabel {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "LOC_TEX_GENERATING"
                                font_size: VxTheme.font_button
                                font_weight: VxTheme.weight_bold
                                color: "#BEBEBE"
                            }
                        }
                        VxLabel {
                            objectName: "LabelCoin"
                            anchors.verticalCenter: parent.verticalCenter
                            text: "·"
                            font_size: VxTheme.font_button
                            color: "#BEBEBE"
                        }
                        CreditView {
                            objectName: "CreditView"
                            anchors.verticalCenter: parent.verticalCenter
                            is_price: true
                            bold: true
                        }
                    }
                }
            }
        }
    }
}
