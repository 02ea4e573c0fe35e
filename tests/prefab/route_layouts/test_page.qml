import QtQuick
import Quorb

// Stands in for every page in the router tests.
VxPageBase {
    width: 750
    height: 1334
}
