import QtQuick
import Quorb

// A model-version card of the settings page's grid (two to a row).
BtnModelVersion {
    width: parent ? (parent.width - VxTheme.space_s) / 2 : 320
    height: 168
}
