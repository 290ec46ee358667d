import QtQuick
import Lumox
import ".."

// The Clock tab's analog face: a round dial with twelve hour ticks, 48 minute
// ticks and the numbers 12, 3, 6 and 9, three hands and a centre cap, in one
// 154 x 154 space centred at (77, 77). The hands jump once a second.
Item {
    id: face

    property real hour_angle: 0
    property real minute_angle: 0
    property int second: 0
    readonly property string hour_path: Ui.hand_path(77, 44, hour_angle)
    readonly property string minute_path: Ui.hand_path(77, 58, minute_angle)
    readonly property string second_path: Ui.hand_path(77, 66, second * 6)

    width: 154
    height: 154

    readonly property string hour_ticks: "M 77 6 L 77 17 M 112.50 15.51 L 107.00 25.04 M 138.49 41.50 L 128.96 47.00 "
        + "M 148 77 L 137 77 M 138.49 112.50 L 128.96 107.00 M 112.50 138.49 L 107.00 128.96 M 77 148 L 77 137 "
        + "M 41.50 138.49 L 47.00 128.96 M 15.51 112.50 L 25.04 107.00 M 6 77 L 17 77 M 15.51 41.50 L 25.04 47.00 "
        + "M 41.50 15.51 L 47.00 25.04"
    // One segment at every 6 degrees that is not on an hour, from radius 70 to 65.
    readonly property string minute_ticks: {
        const parts = []
        for (let deg = 6; deg < 360; deg += 6) {
            if (deg % 30 === 0)
                continue
            const a = deg * Math.PI / 180
            const at = r => (77 + r * Math.sin(a)).toFixed(2) + " " + (77 - r * Math.cos(a)).toFixed(2)
            parts.push("M " + at(70) + " L " + at(65))
        }
        return parts.join(" ")
    }

    BoxShadow {
        objectName: "clock_face_shadow"
        x: 0
        y: 12
        width: 154
        height: 154
        radius: 77
        blur: 24
        color: "#4C000000"
    }

    Item {
        id: dial
        objectName: "clock_dial"
        width: 154
        height: 154
        // The disc, its ring and ticks as one picture (DialPicture): under the
        // hands that move each second only their boxes are copied again.
        DialPicture {
            objectName: "clock_dial_picture"
            width: 154
            height: 154
            centre_color: "#07FFFFFF"
            edge_color: "#2D000000"
            ring_color: "#14FFFFFF"
            ticks_1: face.hour_ticks
            ticks_1_color: "#D1FFFFFF"
            ticks_1_width: 2.2
            ticks_2: face.minute_ticks
            ticks_2_color: "#47FFFFFF"
            ticks_2_width: 1
        }

        Repeater {
            model: [{ text: "12", x: 77, y: 25, ax: 0.5, ay: 0 }, { text: "3", x: 129, y: 77, ax: 1, ay: 0.5 },
                    { text: "6", x: 77, y: 129, ax: 0.5, ay: 1 }, { text: "9", x: 25, y: 77, ax: 0, ay: 0.5 }]
            delegate: Text {
                required property var modelData
                objectName: "clock_face_number_" + modelData.text
                // x/y name the anchor point; ax/ay how much of the text lies before it.
                x: modelData.x - implicitWidth * modelData.ax
                y: modelData.y - implicitHeight * modelData.ay
                text: modelData.text
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.weight: 760
                color: "#EAFFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    // The hands move each second, so they are not in the dial's picture:
    // each hand is an item of its own in the box of its pixels, and a second
    // draws again the old and new boxes of the hands that moved, with what
    // lies under them, not the dial's whole square (the hour hand moves once
    // a minute).
    ClockHand {
        objectName: "clock_hour_hand"
        path: face.hour_path
        pen_width: 3.5
        color: "#FFFFFFFF"
    }
    ClockHand {
        objectName: "clock_minute_hand"
        path: face.minute_path
        pen_width: 2.2
        color: "#FFFFFFFF"
    }
    ClockHand {
        objectName: "clock_second_hand"
        path: face.second_path
        pen_width: 1.2
        color: "#FFAE00"
    }

    Rectangle {
        objectName: "clock_centre_cap"
        x: 72.5
        y: 72.5
        width: 9
        height: 9
        radius: 4.5
        color: "#FFAE00"
        border.width: 2
        border.color: "#FFFFFFFF"
    }
}
