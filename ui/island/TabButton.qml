import QtQuick
import "../common"

// A 24 x 24 icon button of the tab bar: the icon is 18 px, 20 px while
// hovered (with a slight overshoot), tinted, and its opacity follows the
// button's rule. For assistive tools it is named by what it does; a click,
// Space or Enter and the press action raise `activated`.
PressArea {
    id: button

    property string icon_file
    property color tint: "#FFFFFF"
    // The opacity the button's rule gives now (animated over 150 ms).
    property real target_opacity: 0.45
    readonly property real icon_size: icon.width

    width: 24
    height: 24
    ring_radius: 12
    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor

    Item {
        id: icon
        objectName: button.objectName + "_icon"
        width: button.containsMouse ? 20 : 18
        height: width
        x: (24 - width) / 2
        y: (24 - height) / 2
        opacity: button.target_opacity
        Behavior on width {
            NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: [0.34, 1.56, 0.64, 1, 1, 1] }
        }
        Behavior on opacity { NumberAnimation { duration: 150 } }

        Image {
            objectName: button.objectName + "_image"
            anchors.fill: parent
            // Drawn once at twice the resting size; halving it keeps the strokes crisp.
            sourceSize: Qt.size(36, 36)
            source: "image://icon/" + button.icon_file + "?tint=" + button.tint.toString().substring(1)
            fillMode: Image.Stretch
            smooth: true
            Accessible.role: Accessible.Graphic
            Accessible.name: ""
        }
    }
}
