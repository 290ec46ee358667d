import QtQuick
import "../../common"

// The sound row's Preview and Upload/Replace buttons: a 28 px capsule with a
// centred label, dimmed and deaf while the row is inactive.
Rectangle {
    id: button

    property string label: ""
    // What a reader hears: the label with the sound it is for.
    property string sound_title: ""
    property bool row_active: true

    signal clicked()

    height: 28
    radius: 14
    border.width: 1
    color: row_active ? "#14FFFFFF" : "#05FFFFFF"
    border.color: row_active ? "#26FFFFFF" : "#0CFFFFFF"

    Text {
        objectName: "sound_button_label"
        anchors.centerIn: parent
        text: button.label
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: 600
        color: button.row_active ? "#FFFFFF" : "#4CFFFFFF"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    PressArea {
        objectName: "sound_button_area"
        anchors.fill: parent
        enabled: button.row_active
        name: button.sound_title === "" ? button.label : button.label + " " + button.sound_title
        ring_radius: 14
        onActivated: button.clicked()
    }
}
