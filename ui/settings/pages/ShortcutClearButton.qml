import QtQuick
import "../../common"

// The "Clear" button beside a stored shortcut, named for a reader with the
// shortcut it clears.
Rectangle {
    id: button

    property string shortcut_title: ""
    readonly property bool has_keyboard: clear_area.activeFocus
    signal clicked()

    objectName: "shortcut_clear"
    width: 48
    height: 30
    radius: 15
    color: "#19FF453A"
    border.width: 1
    border.color: "#33FF453A"

    Text {
        x: (48 - width) / 2
        y: (30 - height) / 2
        text: "Clear"
        textFormat: Text.PlainText
        font.pixelSize: 10
        font.weight: 600
        color: "#FF453A"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    PressArea {
        id: clear_area
        objectName: "shortcut_clear_area"
        anchors.fill: parent
        name: button.shortcut_title === "" ? "Clear" : "Clear " + button.shortcut_title
        ring_radius: 15
        onActivated: button.clicked()
    }
}
