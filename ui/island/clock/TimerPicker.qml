import QtQuick
import QtQuick.Window
import "../../common"
import ".."

// The "SET TIMER" sheet over the right part of the clock panel: fields for
// hours, minutes and seconds, bound both ways to the panel's edit texts (so
// every keystroke is at once the island's value), and CANCEL / SET. It never
// reads what is typed; the core does on SET. The hours field takes the
// keyboard when the sheet opens; Tab and Shift+Tab go round the three
// fields, Enter sets and Escape cancels.
Item {
    id: picker
    objectName: "timer_picker"

    required property var panel

    // Closed from the keyboard, the sheet hands it back to "Set Timer".
    function has_keyboard() {
        for (let up = picker.Window.activeFocusItem; up; up = up.parent)
            if (up === picker)
                return true
        return false
    }
    function cancel() {
        const panel = picker.panel
        panel.editor_gives_keyboard_back = has_keyboard()
        panel.timer_editor_open = false
        panel.timer_edit_cancelled()
    }
    function confirm() {
        picker.panel.editor_gives_keyboard_back = has_keyboard()
        picker.panel.timer_edit_confirmed()
    }
    function focus_field(i) {
        const field = fields.itemAt((i + 3) % 3)
        if (field)
            field.take_focus()
    }
    Component.onCompleted: focus_field(0)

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
        // Opaque: the clock under the sheet does not show through it.
        color: "#121212"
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
                id: fields
                model: [{ label: "H", name: "Hours", property: "timer_edit_hours" },
                        { label: "M", name: "Minutes", property: "timer_edit_minutes" },
                        { label: "S", name: "Seconds", property: "timer_edit_seconds" }]
                delegate: Column {
                    required property var modelData
                    required property int index
                    function take_focus() { field.take_focus() }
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
                        id: field
                        objectName: "timer_field_" + modelData.label.toLowerCase()
                        name: modelData.name
                        text: picker.panel[modelData.property]
                        onEdited: value => picker.panel[modelData.property] = value
                        onNext_requested: by => picker.focus_field(index + by)
                        onSet_requested: picker.confirm()
                        onCancel_requested: picker.cancel()
                    }
                }
            }
        }

        PressArea {
            name: "Cancel"
            ring_radius: 14
            objectName: "timer_cancel_button"
            x: 28
            y: 92
            width: 74
            height: 28
            onActivated: picker.cancel()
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

        PressArea {
            name: "Set"
            ring_radius: 14
            objectName: "timer_set_button"
            x: 110
            y: 92
            width: 58
            height: 28
            onActivated: picker.confirm()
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
