import QtQuick

// A popover's content whose size the test changes after it is placed.
Rectangle {
    width: 40
    height: 40
    color: "#6C55F4"
}
