import QtQuick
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

    // The disc, its ring and four ticks as one picture (DialPicture): a
    // second copies again only the boxes of the hands that moved.
    DialPicture {
        objectName: "dial_face"
        width: 28
        height: 28
        centre_color: "#07FFFFFF"
        edge_color: "#4C000000"
        ring_color: "#26FFFFFF"
        ticks_1: "M 14 1.5 L 14 4 M 26.5 14 L 24 14 M 14 26.5 L 14 24 M 1.5 14 L 4 14"
        ticks_1_color: "#1EFFFFFF"
        ticks_1_width: 1
    }
    // Each hand is an item in the box of its pixels: a second draws again
    // only the boxes of the hands that moved.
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
