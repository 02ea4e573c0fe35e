import QtQuick
// An item of no list class.
Rectangle { implicitHeight: 100 }
