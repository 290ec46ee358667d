import QtQuick

// Caps lock switched on (green) or off (white): a small keyboard.
Item {
    id: view
    required property var island
    readonly property color keys_color: island.state.alert_text === "locked" ? "#00FF88" : "#FFFFFF"

    objectName: "keys_alert"
    width: 20
    height: 14
    implicitWidth: 20
    y: 4

    Rectangle {
        objectName: "keys_frame"
        anchors.fill: parent
        radius: 2
        color: "transparent"
        border.width: 2
        border.color: view.keys_color
    }
    Repeater {
        model: [4, 9, 14]
        Rectangle {
            required property int modelData
            objectName: "keys_key"
            x: modelData
            y: 4
            width: 2
            height: 2
            color: view.keys_color
        }
    }
    Rectangle {
        objectName: "keys_space_bar"
        x: 6
        y: 8
        width: 8
        height: 2
        color: view.keys_color
    }
}
