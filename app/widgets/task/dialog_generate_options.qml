import QtQuick
import Quorb

// The rows of the options sheet of a creation (or of the scene being composed).
DialogGenerateOptions {
    width: 702
    height: column.height

    Column {
        id: column
        width: parent.width

        VxLabel {
            objectName: "LabelPrompt"
            width: parent.width
            wrap: true
            max_lines: 3
            visible: false
            font_size: VxTheme.font_small
            color: VxTheme.text_secondary
        }
        SettingItem {
            objectName: "BtnDetail"
            width: parent.width
            left_icon: "qrc:/assets/icons/details.svg"
            content: "LOC_DETAILS"
        }
        SettingItem {
            objectName: "BtnReusePrompt"
            width: parent.width
            left_icon: "qrc:/assets/icons/reuse.svg"
            content: "LOC_REUSE_PROMPT"
            visible: false
        }
        SettingItem {
            objectName: "BtnEditImage"
            width: parent.width
            left_icon: "qrc:/assets/icons/edit.svg"
            content: "LOC_EDIT_IMAGE"
            visible: false
        }
        SettingItem {
            objectName: "BtnDelete"
            width: parent.width
            left_icon: "qrc:/assets/icons/delete.svg"
            content: "LOC_DELETE"
            show_line: false
        }
    }
}
