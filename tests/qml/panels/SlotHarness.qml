import QtQuick
import QtQuick.Window
import "qrc:/ui/island"

// Slots around a component that is built in (the placeholder, whose `label`
// stands in for a panel input) and one that is not.
Window {
    id: root
    required property var state
    width: 200
    height: 100
    ComponentSlot {
        objectName: "supplied_slot"
        component_name: "Placeholder"
        island: root.state
        inputs: ({ label: "media_title", missing_input: "media_artist" })
        two_way: ["label"]
        active: root.state.tab_clock_enabled
    }
    ComponentSlot {
        objectName: "missing_slot"
        component_name: "NoSuchPanel"
        island: root.state
        active: root.state.tab_media_enabled
    }
}
