import QtQuick
import Quorb

// One slot of the entry form: its caption over a grid of three tiles a row, the add tile last.
ApplyComponentItem {
    id: slot
    width: parent ? parent.width : 670
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: VxTheme.space_s

        VxLabel {
            objectName: "LabelTitle"
            width: parent.width
            wrap: true
            font_size: VxTheme.font_body
            bold: true
            color: VxTheme.text
        }
        Grid {
            objectName: "Grid"
            width: parent.width
            columns: 3
            spacing: 16
            // The tiles and, last, the add tile are built by code.
        }
    }
}
