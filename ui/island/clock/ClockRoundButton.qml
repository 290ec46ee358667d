import QtQuick
import ".."
import "../../common"

// One round control of the clock panel: a touch area holding a shadow and a
// face that grow together under the pointer (with a small overshoot). The
// face's look and its content come from the user of the button. A named
// button for assistive tools and the keyboard (`activated`).
PressArea {
    id: button

    property real normal_size: 32
    property real hovered_size: 36
    property real shadow_offset_y: 0
    property color shadow_color: "transparent"
    property color face_color: "transparent"
    property color face_border_color: "transparent"
    property real face_border_width: 1
    default property alias content: face.data

    readonly property real size: containsMouse ? hovered_size : normal_size
    property real shown_size: size
    Behavior on shown_size { NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: button.spring } }
    readonly property var spring: [0.34, 1.56, 0.64, 1, 1, 1]

    width: normal_size
    height: normal_size
    ring_radius: normal_size / 2
    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor

    BoxShadow {
        x: (button.width - button.shown_size) / 2
        y: (button.height - button.shown_size) / 2 + button.shadow_offset_y
        width: button.shown_size
        height: button.shown_size
        radius: button.shown_size / 2
        blur: 24
        color: button.shadow_color
    }
    Rectangle {
        id: face
        x: (button.width - button.shown_size) / 2
        y: (button.height - button.shown_size) / 2
        width: button.shown_size
        height: button.shown_size
        radius: button.shown_size / 2
        color: button.face_color
        border.width: button.face_border_width
        border.color: button.face_border_color
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: button.spring } }
        Behavior on border.color { ColorAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: button.spring } }
    }
}
