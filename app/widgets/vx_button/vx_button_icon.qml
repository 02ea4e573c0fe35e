import QtQuick

// The left icon of VxButton: 32 by 32, kept in aspect, centred in the content row.
Image {
    width: 32
    height: 32
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    fillMode: Image.PreserveAspectFit
    sourceSize: Qt.size(64, 64)
}
