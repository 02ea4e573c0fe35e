import QtQuick
import Quorb

// A settings row built from code (the language page's rows).
SettingItem {
    width: 750
    height: 112
}
