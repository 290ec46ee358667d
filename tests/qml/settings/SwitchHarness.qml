import QtQuick
import QtQuick.Window
import "qrc:/ui/settings/controls"

// Two linked toggles on a settings window state: one shows a property of
// its own (auto_hide), the other a switch held among the window's switches
// (example_switch, put there by the test).
Window {
    id: root
    required property var state
    width: 600
    height: 300

    Column {
        width: 500
        SettingToggle {
            objectName: "property_toggle"
            settings: root.state
            label: "Auto hide/show"
            property_name: "auto_hide"
            key: "auto-hide"
        }
        SettingToggle {
            objectName: "held_toggle"
            settings: root.state
            label: "Example"
            property_name: "example_switch"
            key: "example-switch"
        }
    }
}
