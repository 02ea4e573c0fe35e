import QtQuick
import VxEngine
import Quorb

// The events section: its bar, then (built by code) the carousel of event cards.
HomeEventWrapper {
    id: section
    width: parent ? parent.width : 750
    implicitHeight: column.implicitHeight

    Column {
        id: column
        objectName: "SectionColumn"
        width: parent.width
        spacing: VxTheme.space_xs
        VxLayout {
            width: parent.width
            height: 88
            layout: "widgets/home/home_section_header"
            onItem_changed: if (item) {
                item.objectName = "EventsHeader"
                item.page = 21 // EVENTS
                item.right_btn_name = "home_btn_events_more"
                item.title = "LOC_EVENTS"
                item.left_icon = "qrc:/assets/icons/home_events.svg"
            }
        }
    }
}
