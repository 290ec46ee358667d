import QtQuick
import QtQuick.Shapes
import ".."

// The clock panel's controls row: reset, start/pause (amber) and a flag that
// only reacts to the pointer. They act on the countdown, or on the stopwatch
// in the stopwatch mode, by raising the panel's callbacks.
Item {
    id: controls

    required property var panel
    readonly property bool stopwatch_mode: panel.clock_mode === "stopwatch"
    readonly property var spring: [0.34, 1.56, 0.64, 1, 1, 1]

    width: 154
    height: 42

    ClockRoundButton {
        id: reset
        objectName: "clock_reset_button"
        name: "Reset"
        x: 10
        y: 5
        shadow_offset_y: 10
        shadow_color: "#56000000"
        face_color: containsMouse ? "#19FFFFFF" : "#0CFFFFFF"
        face_border_color: containsMouse ? "#26FFFFFF" : "#14FFFFFF"
        onActivated: {
            if (controls.stopwatch_mode) {
                controls.panel.stopwatch_reset_clicked()
            } else {
                controls.panel.timer_reset_clicked()
                controls.panel.clock_mode = "timer"
            }
        }
        IconShape {
            readonly property real icon_size: reset.containsMouse ? 18 : 16
            property real shown: icon_size
            Behavior on shown { NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: controls.spring } }
            x: (parent.width - shown) / 2
            y: (parent.height - shown) / 2
            width: shown
            height: shown
            stroke_color: "#E5FFFFFF"
            stroke_width: 2.3 * shown / 24
            cap_style: ShapePath.RoundCap
            join_style: ShapePath.RoundJoin
            paths: ["M 21 12 Q 21 15.22 18.96 17.71 Q 16.92 20.2 13.76 20.83 Q 10.61 21.46 7.76 19.95 "
                    + "Q 4.92 18.43 3.69 15.46 Q 2.45 12.48 3.39 9.4 Q 4.32 6.32 6.99 4.53 "
                    + "Q 9.67 2.74 12.87 3.05 Q 16.08 3.36 18.36 5.64", "M 21 3 L 21 9 L 15 9"]
        }
    }

    ClockRoundButton {
        id: start
        objectName: "clock_start_button"
        name: controls.panel.counter_running ? "Pause" : "Start"
        x: 56
        y: 0
        normal_size: 42
        hovered_size: 46
        shadow_color: "#33FFAE00"
        face_color: "#EF080808"
        face_border_width: 1.5
        face_border_color: containsMouse ? "#FFFFC04D" : "#E5FFAE00"
        onActivated: controls.stopwatch_mode ? controls.panel.stopwatch_toggle_clicked()
                                           : controls.panel.timer_toggle_clicked()
        RadialDisc {
            width: start.shown_size
            height: start.shown_size
            centre_color: "#2DFFAE00"
            edge_color: "#00000000"
            edge_position: 0.64
        }
        Item {
            id: glyph_box
            readonly property real glyph_size: start.containsMouse ? 22 : 20
            property real g: glyph_size
            Behavior on g { NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: controls.spring } }
            anchors.fill: parent
            Loader {
                active: !controls.panel.counter_running
                sourceComponent: ClockStartGlyph {
                    objectName: "clock_start_glyph"
                    x: (glyph_box.width - glyph_box.g) / 2 + 1.5
                    y: (glyph_box.height - glyph_box.g) / 2
                    width: glyph_box.g
                    height: glyph_box.g
                }
            }
            Loader {
                active: controls.panel.counter_running
                sourceComponent: ClockPauseGlyph {
                    objectName: "clock_pause_glyph"
                    x: (glyph_box.width - glyph_box.g) / 2
                    y: (glyph_box.height - glyph_box.g) / 2
                    width: glyph_box.g
                    height: glyph_box.g
                }
            }
        }
    }

    ClockRoundButton {
        id: flag
        objectName: "clock_flag_button"
        name: "Lap"
        x: 112
        y: 5
        shadow_offset_y: 10
        shadow_color: "#56000000"
        face_color: containsMouse ? "#19FFFFFF" : "#0CFFFFFF"
        face_border_color: containsMouse ? "#26FFFFFF" : "#14FFFFFF"
        IconShape {
            readonly property real icon_size: flag.containsMouse ? 18 : 16
            property real shown: icon_size
            Behavior on shown { NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: controls.spring } }
            x: (parent.width - shown) / 2
            y: (parent.height - shown) / 2
            width: shown
            height: shown
            fill_color: "#E5FFFFFF"
            paths: ["M 6 3 L 8 3 L 8 21 L 6 21 Z", "M 10 4 L 18.5 4 L 16.7 8 L 18.5 12 L 10 12 Z"]
        }
    }
}
