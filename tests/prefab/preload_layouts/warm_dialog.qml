import QtQuick
import Quorb

// Stands in for a heavy dialog the first opening warms.
VxDialogBase {
    width: 600
    height: 400
}
