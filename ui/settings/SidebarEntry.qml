import QtQuick
import QtQuick.Shapes
import Lumox
import "../common"

// One page entry of the sidebar: icon box and label, a violet gradient
// while its page is shown. For assistive tools it is a page tab named by
// its label, selected while its page is shown; Space or Enter opens it.
Item {
    id: entry

    property string label: ""
    // The icon's file name below assets/icons/settings; empty: the logo.
    property string icon: ""
    property bool active: false

    signal clicked()

    height: 38

    // The 135-degree gradient fades in and out as one.
    Shape {
        id: fill
        // Half the gradient line: through the centre at 135 degrees, as long
        // as the box seen along it.
        readonly property real half: (entry.width + entry.height) * Math.SQRT1_2 / 2
        anchors.fill: parent
        opacity: entry.active ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: 200; easing.type: Easing.Bezier; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] }
        }
        // The software painter draws shapes antialiased itself; its layers lose
        // them at a scale above 1.
        layer.enabled: !Ui.software_painting
        layer.samples: 4
        ShapePath {
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: entry.width / 2 - fill.half * Math.SQRT1_2
                y1: entry.height / 2 - fill.half * Math.SQRT1_2
                x2: entry.width / 2 + fill.half * Math.SQRT1_2
                y2: entry.height / 2 + fill.half * Math.SQRT1_2
                GradientStop { position: 0; color: "#7C3AED" }
                GradientStop { position: 1; color: "#6D28D9" }
            }
            startX: 10; startY: 0
            PathLine { x: entry.width - 10; y: 0 }
            PathArc { x: entry.width; y: 10; radiusX: 10; radiusY: 10 }
            PathLine { x: entry.width; y: entry.height - 10 }
            PathArc { x: entry.width - 10; y: entry.height; radiusX: 10; radiusY: 10 }
            PathLine { x: 10; y: entry.height }
            PathArc { x: 0; y: entry.height - 10; radiusX: 10; radiusY: 10 }
            PathLine { x: 0; y: 10 }
            PathArc { x: 10; y: 0; radiusX: 10; radiusY: 10 }
        }
    }

    Rectangle {
        x: 10
        y: 6
        width: 26
        height: 26
        radius: 7
        color: entry.active ? "#26FFFFFF" : "#0FFFFFFF"

        Image {
            x: 6
            y: 6
            width: 14
            height: 14
            sourceSize: Qt.size(28, 28)
            fillMode: Image.PreserveAspectFit
            source: entry.icon !== "" ? "qrc:/ui/assets/icons/settings/" + entry.icon + ".svg"
                                      : "qrc:/ui/assets/icons/lumox.svg"
            // White line art, dimmed to #FFFFFFA5 while inactive; the logo
            // keeps its colours.
            opacity: entry.icon === "" || entry.active ? 1 : 0xA5 / 255
            Accessible.role: Accessible.Graphic
        }
    }

    Text {
        objectName: "entry_label"
        x: 46
        width: entry.width - 56
        height: 38
        text: entry.label
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: 13
        font.weight: 600
        color: entry.active ? "#FFFFFF" : "#99FFFFFF"
        Behavior on color {
            ColorAnimation { duration: 200; easing.type: Easing.Bezier; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] }
        }
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    PressArea {
        objectName: "entry_area"
        anchors.fill: parent
        role: Accessible.PageTab
        name: entry.label
        ring_radius: 10
        Accessible.selectable: true
        Accessible.selected: entry.active
        onActivated: entry.clicked()
    }
}
