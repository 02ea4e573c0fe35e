import QtQuick
import VxEngine
import Quorb

// The settings page, shown in place over the mine tab: the rows, then the version at the foot.
Settings {
    id: page
    width: 750
    height: VxCanvas.height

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
            item.title = "LOC_SETTINGS"
            item.margin_top = true
        }
    }

    Flickable {
        objectName: "SettingRows"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: version.top }
        anchors.topMargin: VxTheme.space_s
        contentHeight: rows.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: rows
            width: parent.width

            SettingItem {
                objectName: "BtnLogin"
                width: parent.width
                height: 112
                type: SettingItem.INNER
                pressed_page: 6 // LOGIN
                left_icon: "qrc:/assets/icons/settings_login.svg"
                content: "LOC_SETTINGS_LOGIN"
                btn_name: "btn_settings_login"
            }
            SettingItem {
                objectName: "BtnCheckin"
                width: parent.width
                height: 112
                type: SettingItem.CHECKIN
                left_icon: "qrc:/assets/icons/settings_checkin.svg"
                content: "LOC_SETTINGS_CHECKIN"
                btn_name: "btn_settings_checkin"
            }
            SettingItem {
                objectName: "BtnCollections"
                width: parent.width
                height: 112
                type: SettingItem.INNER
                pressed_page: 18 // GALLERY
                left_icon: "qrc:/assets/icons/settings_collections.svg"
                content: "LOC_SETTINGS_COLLECTIONS"
                btn_name: "btn_settings_collections"
            }
            SettingItem {
                objectName: "BtnLanguage"
                width: parent.width
                height: 112
                type: SettingItem.INNER
                pressed_page: 8 // LANGUAGE_SETTING
                left_icon: "qrc:/assets/icons/settings_language.svg"
                content: "LOC_SETTINGS_LANGUAGE"
                btn_name: "btn_settings_language"
            }
            SettingItem {
                objectName: "BtnPrivacy"
                width: parent.width
                height: 112
                type: SettingItem.PRIVACY
                left_icon: "qrc:/assets/icons/settings_privacy.svg"
                content: "LOC_PRIVACY_POLICY"
                btn_name: "btn_settings_privacy"
            }
            SettingItem {
                objectName: "BtnTerms"
                width: parent.width
                height: 112
                type: SettingItem.TERMS
                left_icon: "qrc:/assets/icons/settings_terms.svg"
                content: "LOC_SETTINGS_TERMS"
                btn_name: "btn_settings_terms"
            }
            SettingItem {
                objectName: "BtnUserTerms"
                width: parent.width
                height: 112
                type: SettingItem.USER_TERMS
                left_icon: "qrc:/assets/icons/settings_licence.svg"
                content: "LOC_USER_TERMS"
                btn_name: "btn_settings_user_terms"
                show_line: false
            }
        }
    }

    Item {
        id: version
        anchors.bottom: parent.bottom
        anchors.bottomMargin: page.bottom_inset + VxTheme.space_s
        width: parent.width
        height: 72

        VxLabel {
            objectName: "LabelVersion"
            anchors.centerIn: parent
            font_size: VxTheme.font_small
            color: VxTheme.text_secondary
        }
    }
}
