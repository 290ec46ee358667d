import QtQuick
import "../../common"
import "../../island" as Island

// A labelled integer slider with its value text, 76 px tall. Every pointer
// move while the 200 x 5 track is held sets `value` (rounded, halves away
// from zero, clamped to min..max) and raises `changed` with it. The press,
// the release and a click without a move do nothing. A value given from
// outside is kept and shown as it is in the value text; the fill and the
// knob stop at the track's ends. The arrow keys and assistive tools move it
// by one step, as one move of a drag.
Item {
    id: row

    property string label: ""
    property int max: 0
    property int min: 0
    property string unit: ""
    property int value: 0
    // No range (max <= min) draws no fill.
    // A value outside min..max (a hand-edited file) is drawn at the nearer end.
    readonly property real fill_width: max > min ? Math.min(Math.max((value - min) / (max - min), 0), 1) * 200 : 0
    readonly property real knob_x: fill_width - 6

    signal changed(int value)

    // The value at x pixels from the track's left end.
    function value_at(x) {
        let v = x / 200 * (max - min) + min
        v = v < 0 ? -Math.round(-v) : Math.round(v)
        if (isNaN(v))
            v = 0
        v = Math.min(Math.max(v, -2147483648), 2147483647)
        return Math.min(Math.max(v, min), max)
    }

    // As wide as what holds it unless the page says otherwise.
    width: parent ? parent.width : 0
    implicitHeight: 76
    height: 76

    RowText {
        objectName: "slider_label"
        x: 30
        y: 22
        text: row.label
    }

    // The track and the value text packed against the group's right edge.
    Item {
        id: group
        x: row.width - 30 - 300
        y: 22
        width: 300
        height: 32

        RowText {
            id: value_text
            objectName: "slider_value"
            anchors.right: parent.right
            text: row.value + row.unit
        }

        Rectangle {
            id: track
            objectName: "slider_track"
            x: 300 - (200 + 14 + value_text.width)
            y: 13.5
            width: 200
            height: 5
            radius: 2.5
            color: "#0FFFFFFF"

            Rectangle {
                objectName: "slider_fill"
                width: row.fill_width
                height: 5
                radius: 2.5
                color: row.enabled ? "#00E5FF" : "#3F00E5FF"
            }
            // The knob's soft shadow: half-transparent black, blurred by 4,
            // right under the knob.
            Island.BoxShadow {
                objectName: "slider_knob_shadow"
                x: row.knob_x
                y: -3.5
                width: 12
                height: 12
                radius: 6
                blur: 4
                color: "#7F000000"
            }
            Rectangle {
                objectName: "slider_knob"
                x: row.knob_x
                y: -3.5
                width: 12
                height: 12
                radius: 6
                color: row.enabled ? "#FFFFFF" : "#66FFFFFF"
            }
            // The slider for the keyboard and assistive tools too: a step
            // there is one move of the drag.
            SliderArea {
                objectName: "slider_area"
                anchors.fill: parent
                enabled: row.enabled
                name: row.label
                current: row.value
                minimumValue: row.min
                maximumValue: row.max
                onRequested: (v) => {
                    row.value = v
                    row.changed(row.value)
                }
                preventStealing: true
                onPositionChanged: (mouse) => {
                    if (!pressed)
                        return
                    row.value = row.value_at(mouse.x)
                    row.changed(row.value)
                }
            }
        }
    }
}
