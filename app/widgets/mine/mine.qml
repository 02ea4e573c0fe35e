import QtQuick
import VxEngine
import Quorb

// The mine tab: three tabs in the header (models, pictures, bookmarks) with the settings
// button, one list per tab below, and the settings page over everything when it is open.
Mine {
    id: mine
    width: 750
    height: VxCanvas.height

    Rectangle {
        anchors.fill: parent
        color: VxTheme.bg
    }

    VxSafeArea {
        id: top
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 120 + margin_top
        ingore_b: true

        Item {
            id: bar
            width: parent.width
            height: 120

            Row {
                x: VxTheme.page_margin
                anchors.verticalCenter: parent.verticalCenter
                spacing: VxTheme.space_s
                HeaderTabItem {
                    objectName: "TabModels"
                    index: 0
                    width: 180
                    height: 72
                    icon_img: "qrc:/assets/icons/model.svg"
                    content: "LOC_MINE_MODELS"
                    btn_name: "btn_mine_models"
                }
                HeaderTabItem {
                    objectName: "TabPictures"
                    index: 1
                    width: 180
                    height: 72
                    icon_img: "qrc:/assets/icons/gallery.svg"
                    content: "LOC_MINE_PICTURES"
                    btn_name: "btn_mine_pictures"
                }
                HeaderTabItem {
                    objectName: "TabMarks"
                    index: 2
                    width: 180
                    height: 72
                    icon_img: "qrc:/assets/icons/star.svg"
                    content: "LOC_MINE_MARKS"
                    btn_name: "btn_mine_marks"
                }
            }

            VxBgButton {
                objectName: "BtnSettings"
                anchors.right: parent.right
                anchors.rightMargin: VxTheme.page_margin - 12
                anchors.verticalCenter: parent.verticalCenter
                width: 72
                height: 72
                texture: "qrc:/assets/icons/settings.svg"
                btn_name: "btn_mine_settings"
            }
        }
    }

    Item {
        objectName: "ListsWrapper"
        // The main page's tab bar and the bottom safe-area margin, kept clear.
        property real bottom_inset: 0
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: parent.bottom }
        anchors.bottomMargin: bottom_inset

        VxListView {
            objectName: "ListMine"
            anchors.fill: parent
            list_type: VxConstants.MINE
            item_res: "widgets/task/task_item"
            columns: 2
            margin_top: VxTheme.space_s
            empty_hint: "LOC_MINE_EMPTY_MODELS"
            // Each list loads when it is first shown: the view shows the current one once ready.
            visible: false
            footer_view: Item { objectName: "FooterMine"; width: 750 }
        }
        VxFlowView {
            objectName: "ListPictures"
            anchors.fill: parent
            list_type: VxConstants.MY_COLLECTIONS
            item_res: "widgets/gallery/gallery_item"
            columns: 2
            margin_top: VxTheme.space_s
            empty_hint: "LOC_MINE_EMPTY_PICTURES"
            visible: false
        }
        VxListView {
            objectName: "ListMarks"
            anchors.fill: parent
            list_type: VxConstants.MARKS
            item_res: "widgets/task/task_item"
            columns: 2
            margin_top: VxTheme.space_s
            empty_hint: "LOC_MINE_EMPTY_MARKS"
            visible: false
            footer_view: Item { objectName: "FooterMarks"; width: 750 }
        }
    }

    VxLayout {
        anchors.fill: parent
        z: 10
        layout: "widgets/settings/settings"
    }
}
