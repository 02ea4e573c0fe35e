import QtQuick
import VxEngine
import Quorb

// Stands in for a page of the edit tools: it only keeps the parameters it was opened with.
VxPageBase {
    width: 750
    height: VxCanvas.height
}
