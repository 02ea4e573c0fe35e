import QtQuick
import VxEngine
import Quorb

// The language page: the follow-system row, then one row per language.
LanguageSettingPage {
    id: page
    width: 750
    height: VxCanvas.height // the router sizes every page to the canvas
    page: 8 // LANGUAGE_SETTING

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
            item.objectName = "Header"
            item.title = "LOC_SETTINGS_LANGUAGE"
            item.margin_top = true
        }
    }

    // The rows scroll where the canvas is short, above the bottom of the safe area.
    VxSafeArea {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        anchors.topMargin: VxTheme.space_s
        ingore_t: true

        Flickable {
            objectName: "LanguageRows"
            contentHeight: column.height + VxTheme.space_xl
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                width: parent.width

                SettingItem {
                    objectName: "BtnFollowSystem"
                    width: parent.width
                    height: 112
                    left_icon: "qrc:/assets/icons/settings_follow_system.svg"
                    content: "LOC_LANGUAGE_FOLLOW_SYSTEM"
                    btn_name: "btn_language_automatic"
                }
                Column {
                    objectName: "ListWrapper"
                    width: parent.width
                }
            }
        }
    }
}
