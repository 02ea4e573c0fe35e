import QtQuick
import Quorb

// A page that would report its enter and exit if it were opened for real.
VxPageBase {
    width: 750
    height: 1334
    page: 18
    post_enter: true
    post_exit: true
}
