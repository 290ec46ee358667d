import QtQuick
import "../../../common"

// A switch row of the widget editor, 36 px high: the label at the left, a
// 36 x 20 switch at the right edge. A click on the switch raises `toggled`
// with the opposite of `checked`; the panel writes the property that
// `checked` is bound to, so the binding stays and the row follows changes
// made anywhere else.
Item {
    id: row

    property string label: ""
    property bool checked: false
    readonly property real knob_x: checked ? 18 : 2

    signal toggled(bool value)

    width: parent ? parent.width : 0
    height: 36
    // The label keeps 12 px clear of the switch: one too long for the line
    // goes on to a second one rather than widen the editor past its view.
    implicitWidth: Math.min(label_text.implicitWidth, 120) + 12 + 36

    StudioText {
        id: label_text
        objectName: "editor_toggle_label"
        y: 0
        width: Math.max(0, row.width - 12 - 36)
        height: 36
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        text: row.label
        font.pixelSize: 12
        font.weight: 600
        color: "#FFFFFF"
    }
    Item {
        objectName: "editor_toggle_switch"
        x: row.width - 36
        y: 8
        width: 36
        height: 20

        Rectangle {
            objectName: "editor_toggle_track"
            anchors.fill: parent
            radius: 10
            color: row.checked ? "#A000FF" : "#0FFFFFFF"
            Behavior on color {
                ColorAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] }
            }
        }
        Rectangle {
            objectName: "editor_toggle_knob"
            x: row.knob_x
            y: 2
            width: 16
            height: 16
            radius: 8
            color: "#FFFFFF"
            Behavior on x {
                NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: [0.32, 0.72, 0, 1, 1, 1] }
            }
        }
        PressArea {
            objectName: "editor_toggle_area"
            anchors.fill: parent
            role: Accessible.CheckBox
            name: row.label
            checkable: true
            checked: row.checked
            ring_radius: 12
            onActivated: row.toggled(!row.checked)
        }
    }
}
