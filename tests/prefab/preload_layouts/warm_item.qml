import QtQuick

// A plain layout the preloader warms.
Item {
    width: 100
    height: 100
}
