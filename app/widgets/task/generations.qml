import QtQuick
import VxEngine
import Quorb

// The generation details page: the input picture (or the prompt with its copy button), a table
// of the model's values, the report link and the delete row, under the header.
GenerationDetails {
    id: page
    width: 750
    height: VxCanvas.height
    page: 14 // GENERATIONS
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
            item.objectName = "header"
            item.title = "LOC_GENERATION_DETAILS"
            item.margin_top = true
            item.page = 14
            item.report_event = true
        }
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        contentHeight: body.height + VxTheme.space_xl * 2
        clip: true

        Column {
            id: body
            x: VxTheme.page_margin
            y: VxTheme.space_m
            width: parent.width - 2 * VxTheme.page_margin
            spacing: VxTheme.space_l

            // The input picture, under a shimmer until it is there.
            Item {
                objectName: "picture_section"
                width: parent.width
                height: visible ? Math.min(width, 520, VxCanvas.height * 0.4) : 0
                Rectangle {
                    anchors.fill: parent
                    radius: VxTheme.radius_large
                    color: "#1B1A21"
                }
                Rectangle {
                    id: shimmer
                    objectName: "shimmer"
                    property real alpha_mul: 0
                    anchors.fill: parent
                    radius: VxTheme.radius_large
                    opacity: alpha_mul
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0.0; color: "#22212a" }
                        GradientStop { position: shimmer_pos.value; color: "#34323f" }
                        GradientStop { position: 1.0; color: "#22212a" }
                    }
                    NumberAnimation {
                        id: shimmer_pos
                        property real value: 0.5
                        target: shimmer_pos
                        property: "value"
                        from: 0.05
                        to: 0.95
                        duration: 1400
                        loops: Animation.Infinite
                        running: shimmer.opacity > 0 && shimmer.visible
                    }
                }
                VxImage {
                    objectName: "img_input"
                    anchors.fill: parent
                    fill_mode: VxTexture.FIT
                    corner_radius: VxTheme.radius_large
                }
            }

            // The prompt of a text-to-model task.
            Rectangle {
                objectName: "prompt_section"
                width: parent.width
                height: visible ? prompt_column.height + 2 * VxTheme.space_m : 0
                radius: VxTheme.radius
                color: VxTheme.bg_raised
                visible: false
                Column {
                    id: prompt_column
                    x: VxTheme.space_m
                    y: VxTheme.space_m
                    width: parent.width - 2 * VxTheme.space_m
                    spacing: VxTheme.space_s
                    Item {
                        width: parent.width
                        height: VxTheme.icon_size
                        VxLabel {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "LOC_PROMPT"
                            font_size: VxTheme.font_small
                            color: VxTheme.text_secondary
                        }
                        VxBgButton {
                            objectName: "btn_copy"
                            anchors.right: parent.right
                            width: VxTheme.icon_size
                            height: VxTheme.icon_size
                            texture: "qrc:/assets/icons/copy.svg"
                            btn_name: "generations_btn_copy"
                        }
                    }
                    VxLabel {
                        objectName: "label_prompt"
                        width: parent.width
                        wrap: true
                        font_size: VxTheme.font_body
                        color: VxTheme.text
                    }
                }
            }

            // The values, one row each: a caption on the left, the value on the right.
            Rectangle {
                width: parent.width
                height: values.height
                radius: VxTheme.radius
                color: VxTheme.bg_raised
                Column {
                    id: values
                    width: parent.width
                    Repeater {
                        // [caption, value label, caption label]: the model version's caption
                        // is the model title the page sets.
                        model: [
                            ["LOC_MODEL_NAME", "label_name", ""],
                            ["LOC_CREATED_AT", "label_time", ""],
                            ["LOC_FILE_FORMAT", "label_format", ""],
                            ["LOC_FILE_SIZE", "label_size", ""],
                            ["LOC_FACE_LIMIT", "label_face_limit", ""],
                            ["LOC_MODEL_VERSION", "label_model_version", "label_model_title"]
                        ]
                        delegate: Item {
                            width: values.width
                            height: 88
                            VxLabel {
                                objectName: modelData[2]
                                x: VxTheme.space_m
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width * 0.4 - VxTheme.space_m
                                text: modelData[0]
                                elide: true
                                font_size: VxTheme.font_body
                                color: VxTheme.text_secondary
                            }
                            VxLabel {
                                objectName: modelData[1]
                                anchors { right: parent.right; rightMargin: VxTheme.space_m; verticalCenter: parent.verticalCenter }
                                width: parent.width * 0.6 - VxTheme.space_m
                                horizontal_alignment: Text.AlignRight
                                elide: true
                                font_size: VxTheme.font_body
                                font_weight: VxTheme.weight_medium
                                color: VxTheme.text
                            }
                            Rectangle {
                                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: VxTheme.space_m; rightMargin: VxTheme.space_m }
                                height: 1
                                color: VxTheme.divider
                                visible: index < 5
                            }
                        }
                    }
                }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: VxTheme.space_xs
                VxAbstractButton {
                    objectName: "btn_report"
                    width: 48
                    height: 48
                    Image {
                        anchors.centerIn: parent
                        width: 36
                        height: 36
                        source: "qrc:/assets/icons/report.svg"
                        sourceSize: Qt.size(72, 72)
                        opacity: 0.7
                    }
                }
                VxAbstractButton {
                    objectName: "btn_report_2"
                    width: report_label.width
                    height: 48
                    VxLabel {
                        id: report_label
                        anchors.verticalCenter: parent.verticalCenter
                        text: "LOC_REPORT_MODEL"
                        font_size: VxTheme.font_small
                        color: VxTheme.text_secondary
                    }
                }
            }

            Rectangle {
                width: parent.width
                height: 104
                radius: VxTheme.radius
                color: VxTheme.bg_raised
                SettingItem {
                    objectName: "row_delete"
                    anchors.fill: parent
                    left_icon: "qrc:/assets/icons/delete.svg"
                    content: "LOC_DELETE_MODEL"
                    show_line: false
                    btn_name: "generations_btn_delete"
                }
            }
        }
    }
}
