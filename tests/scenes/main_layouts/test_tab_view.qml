import QtQuick

// Stands in for a tab's view in the main page tests.
Item {
    width: 750
    height: 1200
}
