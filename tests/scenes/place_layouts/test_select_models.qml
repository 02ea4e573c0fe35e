import QtQuick

// The model select dialog in page tests until its own layout lands: it keeps the parameters
// the page hands it.
Item {
    objectName: "test_select_models"
    width: 750
    height: 1334
    property var params: ({})
    function set_params(p) { params = p }
}
