import QtQuick
// A flow header that takes the news of a long hide itself.
Rectangle {
    property int long_hides: 0
    function on_show_when_long_hide() { long_hides++ }
    implicitHeight: 100
}
