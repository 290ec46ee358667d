import QtQuick
import "../../common"

// A labelled on/off switch, 76 px tall. A click on the switch flips
// `checked` and then raises `toggled` with the new state. A page links
// `checked` to a settings window property and, in onToggled, writes that
// property before it raises bool_setting_changed: the link then moves
// `checked` itself and stays a binding. An unlinked row flips on its own.
// Changes from outside move the knob and raise nothing. The switch is a
// check box for assistive tools and takes Space or Enter from the keyboard.
Item {
    id: row

    property bool checked: false
    property string label: ""
    readonly property real knob_x: checked ? 18 : 2

    signal toggled(bool value)

    // As wide as what holds it unless the page says otherwise.
    width: parent ? parent.width : 0
    implicitHeight: 76
    height: 76

    RowText {
        objectName: "toggle_label"
        x: 30
        y: 22
        text: row.label
    }

    Item {
        objectName: "toggle_switch"
        x: row.width - 30 - width
        y: 22
        width: 40
        height: 24
        opacity: row.enabled ? 1.0 : 0.4
        // The knob over the track fades as one.
        layer.enabled: !row.enabled

        Rectangle {
            objectName: "toggle_track"
            anchors.fill: parent
            radius: 12
            color: row.checked && row.enabled ? "#00E5FF" : "#0FFFFFFF"
            Behavior on color {
                ColorAnimation { duration: 200; easing.type: Easing.Bezier; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] }
            }
        }
        Rectangle {
            objectName: "toggle_knob"
            x: row.knob_x
            y: 2
            width: 20
            height: 20
            radius: 10
            color: "#FFFFFF"
            Behavior on x {
                NumberAnimation { duration: 200; easing.type: Easing.Bezier; easing.bezierCurve: [0.32, 0.72, 0, 1, 1, 1] }
            }
        }
        // A check box named by the caption for assistive tools; Space or
        // Enter flips it once the keyboard is on it.
        PressArea {
            objectName: "toggle_area"
            anchors.fill: parent
            enabled: row.enabled
            role: Accessible.CheckBox
            name: row.label
            checkable: true
            checked: row.checked
            ring_radius: 12
            onActivated: {
                const value = !row.checked
                row.toggled(value)
                if (row.checked !== value)
                    row.checked = value
            }
        }
    }
}
