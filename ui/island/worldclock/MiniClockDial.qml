import QtQuick
import QtQuick.Shapes
import Lumox
import "../clock"

// The small analog clock of a world clock card: a dark disc with four ticks,
// white hour and minute hands, an amber second hand and an amber centre dot,
// in a 28 x 28 box. The hands jump when the inputs change.
Item {
    id: dial

    property int hour: 0
    property int minute: 0
    property int second: 0
    readonly property real hour_angle: Ui.hour_hand_angle(hour, minute)
    readonly property real minute_angle: Ui.minute_hand_angle(minute, second)
    readonly property string hour_path: Ui.hand_path(14, 6, hour_angle)
    readonly property string minute_path: Ui.hand_path(14, 9, minute_angle)
    readonly property string second_path: Ui.hand_path(14, 10.5, second * 6)

    width: 28
    height: 28

    Item {
        width: 28
        height: 28
        // Shapes are not anti-aliased by themselves. Nothing in the layer
        // changes, so it is drawn once.
        // The software painter draws shapes antialiased itself; its layers lose
        // them at a scale above 1. At a scale of 1 the layer keeps the dial
        // as one picture under the hands that move each second.
        layer.enabled: !Ui.software_painting || Screen.devicePixelRatio <= 1
        layer.samples: 4
        layer.smooth: true

        RadialDisc {
            objectName: "dial_face"
            width: 28
            height: 28
            centre_color: "#07FFFFFF"
            edge_color: "#4C000000"
        }
        Rectangle {
            width: 28
            height: 28
            radius: 14
            color: "transparent"
            border.width: 1
            border.color: "#26FFFFFF"
        }
        Shape {
            width: 28
            height: 28
            ShapePath {
                objectName: "dial_ticks"
                fillColor: "transparent"
                strokeColor: "#1EFFFFFF"
                strokeWidth: 1
                capStyle: ShapePath.FlatCap
                PathSvg { path: "M 14 1.5 L 14 4 M 26.5 14 L 24 14 M 14 26.5 L 14 24 M 1.5 14 L 4 14" }
            }
        }
    }
    // The hands move, so they are not in the layer: a layer whose content
    // changes is drawn again a frame later. Each hand is an item in the box
    // of its pixels: a second draws again only the boxes of the hands that
    // moved.
    ClockHand {
        objectName: "dial_hour_hand"
        path: dial.hour_path
        pen_width: 1.4
        color: "#FFFFFFFF"
    }
    ClockHand {
        objectName: "dial_minute_hand"
        path: dial.minute_path
        pen_width: 1
        color: "#FFFFFFFF"
    }
    ClockHand {
        objectName: "dial_second_hand"
        path: dial.second_path
        pen_width: 0.8
        color: "#FFAE00"
    }
    Rectangle {
        x: 12.5
        y: 12.5
        width: 3
        height: 3
        radius: 1.5
        color: "#FFAE00"
        border.width: 0.5
        border.color: "#FFFFFFFF"
    }
}
