import QtQuick
import VxEngine
import Quorb

// The edit tab: a title bar, then one scrolling grid whose header is the edit header and the
// "my scenes" caption, with the add tile and the saved scenes below.
Edit {
    id: view
    width: 750
    height: VxCanvas.height
    // The main page's tab bar band, kept clear below the grid (set by the view).
    property real bottom_inset: 0

    Rectangle {
        anchors.fill: parent
        color: VxTheme.bg
    }

    VxSafeArea {
        id: top
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 112 + margin_top
        ingore_b: true

        Item {
            width: parent.width
            height: 112
            VxLabel {
                x: VxTheme.page_margin
                width: parent.width - 2 * VxTheme.page_margin
                height: parent.height
                text: "LOC_TAB_EDIT"
            vertical_alignment: Text.AlignVCenter
                font_size: VxTheme.font_headline
                font_weight: VxTheme.weight_bold
            }
        }
    }

    VxListView {
        objectName: "ListPage"
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: parent.bottom }
        anchors.bottomMargin: view.bottom_inset
        list_type: VxConstants.MY_TASK_PLACE
        item_res: "widgets/edit/edit_back_ground_item"
        columns: 2
        margin_top: 0
        margin_left: VxTheme.page_margin
        margin_right: VxTheme.page_margin
        // Shown with the tab: the grid loads when first shown.
        visible: false
        header_view: header_host
    }

    // The grid's header: moved into the grid when it is ready.
    Item {
        id: header_host
        width: view.width
        implicitHeight: header_column.height + VxTheme.space_m
        height: implicitHeight

        // The grid places its header between its margins.
        Column {
            id: header_column
            width: parent.width
            spacing: VxTheme.space_l

            EditHeader {
                id: header
                objectName: "EditHeader"
                width: parent.width
                height: visible ? implicitHeight : 0
                implicitHeight: header_card.height
                visible: false

                Rectangle {
                    id: header_card
                    width: parent.width
                    height: header_inner.height + 2 * VxTheme.space_m
                    radius: VxTheme.radius_large
                    color: VxTheme.bg_raised
                    border.color: VxTheme.divider
                }

                Column {
                    id: header_inner
                    x: VxTheme.space_m
                    y: VxTheme.space_m
                    width: parent.width - 2 * VxTheme.space_m
                    spacing: VxTheme.space_m

                    Row {
                        width: parent.width
                        height: 240
                        spacing: VxTheme.space_m

                        // The chosen model: its cover, or the empty state asking for one.
                        Item {
                            id: cover_box
                            width: 280
                            height: 240
                            transform: Scale {
                                id: breath_scale
                                origin.x: cover_box.width / 2
                                origin.y: cover_box.height / 2
                            }

                            VxAbstractButton {
                                objectName: "BtnModelPicker"
                                anchors.fill: parent
                            }
                            Rectangle {
                                objectName: "EmptyGroup"
                                anchors.fill: parent
                                radius: VxTheme.radius_large
                                color: VxTheme.bg_overlay
                                border.color: VxTheme.accent
                                border.width: 3
                                Column {
                                    anchors.centerIn: parent
                                    width: parent.width - 2 * VxTheme.space_s
                                    spacing: VxTheme.space_s
                                    Image {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        width: 72
                                        height: 72
                                        sourceSize: Qt.size(144, 144)
                                        source: "qrc:/assets/icons/add.svg"
                                    }
                                    VxLabel {
                                        width: parent.width
                                        wrap: true
                                        horizontal_alignment: Text.AlignHCenter
                                        text: "LOC_EDIT_SELECT_MODEL"
                                        font_size: VxTheme.font_small
                                        color: VxTheme.text_secondary
                                    }
                                }
                            }
                            Item {
                                objectName: "CoverContainer"
                                anchors.fill: parent
                                visible: false
                                Rectangle {
                                    anchors.fill: parent
                                    radius: VxTheme.radius_large
                                    color: "#1B1A21"
                                }
                                VxImage {
                                    objectName: "Cover"
                                    anchors.fill: parent
                                    fill_mode: VxTexture.CROP
                                    corner_radius: VxTheme.radius_large
                                    material: VxMaterial { corner_radius: VxTheme.radius_large }
                                }
                                VxBgButton {
                                    objectName: "BtnDelete"
                                    anchors { right: parent.right; top: parent.top; margins: VxTheme.space_xs }
                                    width: 56
                                    height: 56
                                    texture: "qrc:/assets/icons/close.svg"
                                    btn_name: "btn_edit_model_delete"
                                }
                            }
                            Image {
                                objectName: "IconRig"
                                anchors { left: parent.left; top: parent.top; margins: VxTheme.space_s }
                                width: 52
                                height: 52
                                source: "qrc:/assets/icons/rigged.svg"
                                sourceSize: Qt.size(104, 104)
                                visible: false
                            }
                            Rectangle {
                                objectName: "BindingGroup"
                                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: VxTheme.space_xs }
                                height: 76
                                radius: VxTheme.radius
                                color: Qt.rgba(0, 0, 0, 0.6)
                                visible: false
                                VxLabel {
                                    objectName: "LabelBinding"
                                    x: VxTheme.space_s
                                    y: 10
                                    width: parent.width - 2 * VxTheme.space_s
                                    font_size: VxTheme.font_caption
                                    color: VxTheme.text
                                }
                            }
                            Item {
                                objectName: "ProgressGroup"
                                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                                anchors.margins: VxTheme.space_xs + VxTheme.space_s
                                height: 10
                                visible: false
                                Rectangle {
                                    anchors.fill: parent
                                    radius: 5
                                    color: VxTheme.bg_overlay
                                }
                                Rectangle {
                                    id: bar
                                    objectName: "ProgressBar"
                                    property real value: 0
                                    width: parent.width * Math.max(0, Math.min(1, value / 100))
                                    height: parent.height
                                    radius: 5
                                    color: VxTheme.accent
                                }
                            }

                            // Draws the eye to the picker when an edit is tapped without a model.
                            SequentialAnimation {
                                objectName: "SelectModelBreath"
                                NumberAnimation { target: breath_scale; properties: "xScale,yScale"; to: 1.06; duration: 160; easing.type: Easing.OutQuad }
                                NumberAnimation { target: breath_scale; properties: "xScale,yScale"; to: 0.97; duration: 140; easing.type: Easing.InOutQuad }
                                NumberAnimation { target: breath_scale; properties: "xScale,yScale"; to: 1.0; duration: 160; easing.type: Easing.OutQuad }
                            }
                        }

                        Column {
                            id: edit_buttons
                            width: parent.width - cover_box.width - parent.spacing
                            height: parent.height
                            spacing: VxTheme.space_m
                            Repeater {
                                model: [
                                    { name: "BtnBackground", title: "LOC_EDIT_BACKGROUND", icon: "edit_background", btn: "btn_edit_background" },
                                    { name: "BtnTexture", title: "LOC_EDIT_TEXTURE", icon: "edit_texture", btn: "btn_edit_texture" }
                                ]
                                VxBtnBase {
                                    id: edit_button
                                    objectName: modelData.name
                                    btn_name: modelData.btn
                                    width: edit_buttons.width
                                    height: (edit_buttons.height - edit_buttons.spacing) / 2
                                    Rectangle {
                                        anchors.fill: parent
                                        radius: VxTheme.radius
                                        color: edit_button.is_down ? VxTheme.bg_overlay : VxTheme.bg
                                        border.color: VxTheme.divider
                                    }
                                    Image {
                                        id: edit_icon
                                        x: VxTheme.space_m
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 56
                                        height: 56
                                        sourceSize: Qt.size(128, 128)
                                        source: "qrc:/assets/icons/" + modelData.icon + ".svg"
                                    }
                                    VxLabel {
                                        anchors { left: edit_icon.right; right: parent.right; verticalCenter: parent.verticalCenter }
                                        anchors.leftMargin: VxTheme.space_s
                                        anchors.rightMargin: VxTheme.space_s
                                        wrap: true
                                        text: modelData.title
                                        font_size: VxTheme.font_small
                                        font_weight: VxTheme.weight_medium
                                    }
                                }
                            }
                        }
                    }

                    VxLayout {
                        width: parent.width
                        height: 128
                        layout: "widgets/home/home_news_item"
                        onItem_changed: if (item) {
                            item.objectName = "RowAnimation"
                            item.btn_name = "btn_edit_animation"
                            item.info = info_animation
                        }
                        BannerInfo {
                            id: info_animation
                            title: "LOC_EDIT_ANIMATION"
                            description: "LOC_EDIT_ANIMATION_DESC"
                            icon: "assets/icons/edit_animation.svg"
                        }
                    }
                }
            }

            VxLabel {
                width: parent.width
                text: "LOC_EDIT_MY_SCENES"
                font_size: VxTheme.font_title
                font_weight: VxTheme.weight_bold
            }
        }
    }
}
