import QtQuick
import Quorb

// The licence picker: a column with the one licence the service offers.
DialogLicenses {
    width: 750
    height: column.height + 2 * VxTheme.space_m

    Column {
        id: column
        x: VxTheme.page_margin
        y: VxTheme.space_m
        width: parent.width - 2 * VxTheme.page_margin
        spacing: VxTheme.space_s
        VxButton {
            objectName: "BtnCco"
            width: parent.width
            btn_color: VxBtnConstants.GRAY
            content: "CC0"
        }
    }
}
