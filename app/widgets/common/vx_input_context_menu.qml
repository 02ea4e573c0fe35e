import QtQuick
import Quorb

// A small dark bar of text buttons floating above the input.
VxInputContextMenu {
    id: menu
    width: buttons.width + 2 * VxTheme.space_xs
    height: buttons.height + 2 * VxTheme.space_xs

    Rectangle {
        anchors.fill: parent
        radius: VxTheme.radius_small
        color: VxTheme.bg_overlay
        border.color: VxTheme.divider
        border.width: 1
    }

    Row {
        id: buttons
        objectName: "Buttons"
        x: VxTheme.space_xs
        y: VxTheme.space_xs
        spacing: VxTheme.space_xs

        VxButton {
            objectName: "BtnCopy"
            btn_size: VxBtnConstants.MINI
            btn_color: VxBtnConstants.GRAY
            content: "LOC_INPUT_MENU_COPY"
            font_size: VxTheme.font_small
            fit_content: true
            fit_min_size: Qt.size(112, 0)
        }
        VxButton {
            objectName: "BtnCut"
            btn_size: VxBtnConstants.MINI
            btn_color: VxBtnConstants.GRAY
            content: "LOC_INPUT_MENU_CUT"
            font_size: VxTheme.font_small
            fit_content: true
            fit_min_size: Qt.size(112, 0)
        }
        VxButton {
            objectName: "BtnPaste"
            btn_size: VxBtnConstants.MINI
            btn_color: VxBtnConstants.GRAY
            content: "LOC_INPUT_MENU_PASTE"
            font_size: VxTheme.font_small
            fit_content: true
            fit_min_size: Qt.size(112, 0)
        }
        VxButton {
            objectName: "BtnSelectAll"
            btn_size: VxBtnConstants.MINI
            btn_color: VxBtnConstants.GRAY
            content: "LOC_INPUT_MENU_SELECT_ALL"
            font_size: VxTheme.font_small
            fit_content: true
            fit_min_size: Qt.size(160, 0)
        }
    }
}
