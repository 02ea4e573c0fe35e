import QtQuick

// One dot of the banner: a 12 px disc, tinted by the banner.
Rectangle {
    width: 12
    height: 12
    radius: 6
}
