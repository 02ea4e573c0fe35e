import QtQuick

// A banner page for the tests: it keeps its entry and counts its taps.
Rectangle {
    property var entry
    property int clicks: 0
    function set_data(d) { entry = d }
    function on_click() { clicks++ }
    color: "#345"
}
