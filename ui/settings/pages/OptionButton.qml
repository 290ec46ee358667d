import QtQuick
import "../../common"

// One choice of a group: a 34 px face, blue while the settings window
// property equals its value (exact text), with its label centred. A click
// writes the property first (the selection moves at once) and then sends the
// key with the value, also when it was already selected. For assistive
// tools it is a radio button named by its label; Space or Enter picks it,
// the arrow keys ask the group for the option before or after it.
Item {
    id: button

    required property var settings
    property string label: ""
    property string value: ""
    property string property_name: ""
    property string key: ""
    readonly property bool selected: settings[property_name] === value
    readonly property real natural_width: label_text.implicitWidth

    // The arrow keys: the group picks the option `by` places away.
    signal step_requested(int by)

    function pick() {
        button.settings[button.property_name] = button.value
        button.settings.invoke_string_setting_changed(button.key, button.value)
    }
    function take_focus() { area.forceActiveFocus(Qt.TabFocusReason) }

    height: 34

    Rectangle {
        objectName: "option_face"
        anchors.fill: parent
        radius: 8
        color: button.selected ? "#0066FF" : "#0AFFFFFF"
    }
    Text {
        id: label_text
        objectName: "option_label"
        x: (button.width - width) / 2
        y: (34 - height) / 2
        text: button.label
        textFormat: Text.PlainText
        font.pixelSize: 10
        font.weight: 700
        color: "#FFFFFF"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    PressArea {
        id: area
        objectName: "option_area"
        anchors.fill: parent
        role: Accessible.RadioButton
        name: button.label
        checkable: true
        checked: button.selected
        ring_radius: 8
        onActivated: button.pick()
        Keys.onLeftPressed: button.step_requested(-1)
        Keys.onUpPressed: button.step_requested(-1)
        Keys.onRightPressed: button.step_requested(1)
        Keys.onDownPressed: button.step_requested(1)
    }
}
