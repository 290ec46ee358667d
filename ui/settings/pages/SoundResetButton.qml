import QtQuick
import "../../common"

// The sound row's "Reset" button, present only while the row has a custom
// sound. Its looks follow the row's active state; a click raises `clicked`.
Rectangle {
    id: button

    property bool row_active: true

    signal clicked()

    width: 54
    height: 28
    radius: 14
    border.width: 1
    color: row_active ? "#19FF453A" : "#05FFFFFF"
    border.color: row_active ? "#33FF453A" : "#0CFFFFFF"

    Text {
        objectName: "sound_reset_label"
        anchors.centerIn: parent
        text: "Reset"
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: 600
        color: button.row_active ? "#FF453A" : "#4CFFFFFF"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    PressArea {
        objectName: "sound_reset_area"
        anchors.fill: parent
        enabled: button.row_active
        name: "Reset"
        ring_radius: 14
        onActivated: button.clicked()
    }
}
