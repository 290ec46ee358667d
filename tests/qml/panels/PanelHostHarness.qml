import QtQuick
import QtQuick.Window
import "qrc:/ui/island"

// The expanded island's content on its own, in a window of the island's size:
// the pill at x 12, fully open.
Window {
    id: root
    required property var state
    width: 744
    height: 244
    color: "#0A0A0A"
    PanelHost {
        objectName: "panel_host"
        island: root.state
        x: 12
        width: 720
        height: 244
        pill_x: 12
    }
}
