import QtQuick
import VxEngine
import Quorb

// A page with nothing on it, in place of pages the settings tests only open.
VxPageBase {
    width: 750
    height: VxCanvas.height
}
