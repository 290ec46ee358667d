import QtQuick
import QtQuick.Window
import "qrc:/ui/settings/controls"

// The shared row controls on a settings window state: a toggle linked to
// auto_hide, a disabled one, a slider bound to idle_width and one without a
// range. What the callbacks saw is recorded in `events`.
Window {
    id: root
    required property var state
    property var events: []
    width: 600
    height: 500

    Column {
        width: 500

        PageHeader {
            objectName: "header"
            heading: "MODULE CONTROL"
            description: "Choose which panels appear."
        }
        ToggleRow {
            objectName: "linked_toggle"
            label: "Auto hide/show"
            checked: root.state.auto_hide
            onToggled: (value) => {
                root.state.auto_hide = value
                root.events = root.events.concat(["toggled " + value + " checked " + checked])
            }
        }
        RowDivider { objectName: "divider" }
        ToggleRow {
            objectName: "disabled_toggle"
            label: "Dimmed"
            enabled: false
            checked: true
            onToggled: root.events = root.events.concat(["disabled toggled"])
        }
        SliderRow {
            objectName: "slider"
            label: "Idle Width"
            min: 10
            max: 100
            unit: "px"
            value: root.state.idle_width
            onChanged: (value) => root.events = root.events.concat(["changed " + value])
        }
        SliderRow {
            objectName: "flat_slider"
            min: 5
            max: 5
            value: 5
        }
    }
}
