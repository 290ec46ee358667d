import QtQuick
import "../common"

// A square media control: a white icon centred in its cell that grows while
// hovered (with a slight overshoot); the seek controls also carry a label.
// A named button for assistive tools and the keyboard (`activated`).
PressArea {
    id: control

    property real cell: 22
    property real large: 25
    property var paths: []
    property bool stroked: false
    property string label: ""
    readonly property real icon_size: icon.width

    width: cell
    height: cell
    ring_radius: cell / 2
    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor

    IconShape {
        id: icon
        objectName: control.objectName + "_icon"
        width: control.containsMouse ? control.large : control.cell
        height: width
        x: (control.cell - width) / 2
        y: (control.cell - height) / 2
        Behavior on width {
            NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: [0.34, 1.56, 0.64, 1, 1, 1] }
        }
        paths: control.paths
        fill_color: control.stroked ? "transparent" : "#FFFFFF"
        stroke_color: control.stroked ? Qt.rgba(1, 1, 1, 153 / 255) : "transparent"
        stroke_width: control.stroked ? 1.8 : 0
    }

    Loader {
        active: control.label !== ""
        x: 0
        y: 0.5
        width: 18
        height: 18
        sourceComponent: Component {
            Text {
                objectName: control.objectName + "_label"
                text: control.label
                textFormat: Text.PlainText
                font.weight: Font.ExtraBold
                font.pixelSize: control.containsMouse ? 7 : 6
                Behavior on font.pixelSize { NumberAnimation { duration: 150 } }
                color: Qt.rgba(1, 1, 1, 204 / 255)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
