import QtQuick
import Quorb

// A popover's content for the pictures: two header tabs, one on and one off.
Column {
    padding: VxTheme.space_s
    spacing: VxTheme.space_xs

    HeaderTabItem {
        objectName: "TabOn"
        width: 280
        height: 72
        toggle_mode: true
        button_pressed: true
        icon_img: "qrc:/assets/icons/tab_home.svg"
        content: "LOC_TAB_HOME"
    }
    HeaderTabItem {
        objectName: "TabOff"
        width: 280
        height: 72
        toggle_mode: true
        icon_img: "qrc:/assets/icons/tab_edit.svg"
        content: "LOC_TAB_EDIT"
    }
}
