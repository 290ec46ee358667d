import QtQuick
import "../../../common"
import Lumox

// A slider row of the widget editor: the label and the value with its unit
// above a 6 px track with a purple fill and a 12 px thumb at its end. A click
// in the track band (the value where it was released) and every move while
// the band is held raise `changed` with the value at the pointer, rounded
// halves away from zero and kept within minimum..maximum. The row does not
// write `value` itself: the panel writes the property `value` is bound to, so
// the row keeps following it. A value from outside is drawn unclamped.
Item {
    id: row

    property string label: ""
    property int minimum: 0
    property int maximum: 0
    property int value: 0
    property string unit: ""
    readonly property real fill_width: maximum !== minimum ? (value - minimum) / (maximum - minimum) * track.width : 0

    signal changed(int value)

    function value_at(x) {
        const t = x / track.width * (maximum - minimum)
        const v = Ui.round_half_away(t) + minimum
        return Math.min(maximum, Math.max(v, minimum))
    }

    width: parent ? parent.width : 0
    height: header.height + 36
    implicitWidth: label_text.implicitWidth + value_text.implicitWidth

    Item {
        id: header
        y: 6
        width: row.width
        height: Math.max(label_text.height, value_text.height)
        StudioText {
            id: label_text
            objectName: "editor_slider_label"
            text: row.label
            font.pixelSize: 11
            font.weight: 700
            color: "#FFFFFF"
        }
        StudioText {
            id: value_text
            objectName: "editor_slider_value"
            anchors.right: parent.right
            text: row.value + row.unit
            font.pixelSize: 11
            font.weight: 800
            color: "#A000FF"
        }
    }
    Item {
        y: header.y + header.height + 6
        width: row.width
        height: 18
        Rectangle {
            id: track
            objectName: "editor_slider_track"
            y: 6
            width: parent.width
            height: 6
            radius: 3
            color: "#0FFFFFFF"
            Rectangle {
                objectName: "editor_slider_fill"
                width: Math.max(0, row.fill_width)
                height: 6
                radius: 3
                color: "#A000FF"
            }
            Rectangle {
                objectName: "editor_slider_thumb"
                x: row.fill_width - 6
                y: -3
                width: 12
                height: 12
                radius: 6
                color: "#FFFFFF"
            }
            SliderArea {
                objectName: "editor_slider_area"
                anchors.fill: parent
                name: row.label
                current: row.value
                minimumValue: row.minimum
                maximumValue: row.maximum
                onRequested: (v) => row.changed(v)
                preventStealing: true
                onClicked: (mouse) => row.changed(row.value_at(mouse.x))
                onPositionChanged: (mouse) => {
                    if (pressed)
                        row.changed(row.value_at(mouse.x))
                }
            }
        }
    }
}
