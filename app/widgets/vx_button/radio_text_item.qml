import QtQuick
import Quorb

// A text option of RadioGroup: `item_data` is a text or a record with "title" (a "LOC_" key or
// a text). Options share the row's width equally.
VxBtnBase {
    id: option
    property var item_data
    width: parent && parent.children.length > 0 ? parent.width / parent.children.length : 0
    height: parent ? parent.height : 64

    VxLabel {
        anchors.centerIn: parent
        text: typeof option.item_data === "string" ? option.item_data
              : (option.item_data && option.item_data.title ? option.item_data.title : "")
        font_size: VxTheme.font_small
        color: option.button_pressed ? VxTheme.text : VxTheme.text_secondary
    }
}
