import QtQuick
import ".."

// The "SET TIMER" sheet over the right part of the clock panel: fields for
// hours, minutes and seconds, bound both ways to the panel's edit texts (so
// every keystroke is at once the island's value), and CANCEL / SET. It never
// reads what is typed; the core does on SET.
Item {
    id: picker
    objectName: "timer_picker"

    required property var panel

    x: 160
    y: 10
    width: 180
    height: 134

    BoxShadow {
        width: 180
        height: 134
        radius: 12
        blur: 16
        color: "#99000000"
    }

    Rectangle {
        objectName: "timer_picker_card"
        width: 180
        height: 134
        radius: 12
        color: "#F9121212"
        border.width: 1
        border.color: "#14FFFFFF"

        Text {
            x: 12
            y: 10
            text: "SET TIMER"
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: 800
            color: "#CCFFFFFF"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Row {
            objectName: "timer_picker_fields"
            x: 12
            y: 28
            spacing: 8
            Repeater {
                model: [{ label: "H", property: "timer_edit_hours" }, { label: "M", property: "timer_edit_minutes" },
                        { label: "S", property: "timer_edit_seconds" }]
                delegate: Column {
                    required property var modelData
                    width: 44
                    spacing: 2
                    Text {
                        width: 44
                        text: modelData.label
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 9
                        font.weight: 800
                        color: "#66FFFFFF"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    TimerPickerField {
                        objectName: "timer_field_" + modelData.label.toLowerCase()
                        text: picker.panel[modelData.property]
                        onEdited: value => picker.panel[modelData.property] = value
                    }
                }
            }
        }

        MouseArea {
            objectName: "timer_cancel_button"
            x: 28
            y: 92
            width: 74
            height: 28
            onClicked: {
                const panel = picker.panel
                panel.timer_editor_open = false
                panel.timer_edit_cancelled()
            }
            Rectangle {
                width: 74
                height: 28
                radius: 14
                color: "#14FFFFFF"
                Text {
                    anchors.centerIn: parent
                    text: "CANCEL"
                    textFormat: Text.PlainText
                    font.pixelSize: 9
                    font.weight: 800
                    color: "#FFFFFFFF"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }

        MouseArea {
            objectName: "timer_set_button"
            x: 110
            y: 92
            width: 58
            height: 28
            onClicked: picker.panel.timer_edit_confirmed()
            Rectangle {
                width: 58
                height: 28
                radius: 14
                color: "#FFFFAE00"
                Text {
                    anchors.centerIn: parent
                    text: "SET"
                    textFormat: Text.PlainText
                    font.pixelSize: 9
                    font.weight: 800
                    color: "#FF000000"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
