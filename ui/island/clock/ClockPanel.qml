import QtQuick
import "../../common"
import Lumox

// The clock part of the Clock tab: the analog face at the left; at the right
// the digital time, the TIMER / LAP / STOPWATCH tabs, the counter line and
// the three round controls; over them, while the editor is open, the
// "SET TIMER" sheet. It shows its inputs and raises its callbacks; the only
// state of its own is the mode.
Item {
    id: clock
    objectName: "clock_panel"

    property string clock_time_text: "12:00"
    property string clock_am_pm: "AM"
    property string clock_seconds_text: "00"
    property int clock_hour: 12
    property int clock_minute: 0
    property int clock_second: 0
    property string timer_text: "00:25:30"
    property bool timer_running: false
    property string stopwatch_text: "00:00.00"
    property bool stopwatch_running: false

    // One storage with the island's properties of the same names.
    property string timer_edit_hours: "0"
    property string timer_edit_minutes: "25"
    property string timer_edit_seconds: "30"
    property bool timer_editor_open: false
    // Set by the timer editor as it closes with the keyboard in it.
    property bool editor_gives_keyboard_back: false
    onTimer_editor_openChanged: {
        if (timer_editor_open || !editor_gives_keyboard_back)
            return
        editor_gives_keyboard_back = false
        set_timer_area.forceActiveFocus(Qt.TabFocusReason)
    }

    property string clock_mode: "timer"   // "timer", "lap", "stopwatch"
    readonly property bool counter_running: clock_mode === "stopwatch" ? stopwatch_running : timer_running
    readonly property real hour_hand_angle: Ui.hour_hand_angle(clock_hour, clock_minute)
    readonly property real minute_hand_angle: Ui.minute_hand_angle(clock_minute, clock_second)

    signal timer_edit_cancelled()
    signal timer_edit_confirmed()
    signal stopwatch_reset_clicked()
    signal stopwatch_toggle_clicked()
    signal timer_reset_clicked()
    signal timer_display_clicked()
    signal timer_toggle_clicked()

    width: 344
    height: 154

    ClockFace {
        objectName: "clock_face"
        x: 6
        y: 0
        hour_angle: clock.hour_hand_angle
        minute_angle: clock.minute_hand_angle
        second: clock.clock_second
    }

    // --- right column: nine fixed cells summing to 153, centred (from 0.5) ---
    Item {
        id: column
        objectName: "clock_right_column"
        x: 184
        y: 0
        width: 154
        height: 154

        // Time row (44): the time, then 6 px on, AM/PM above the seconds.
        // Placed by bindings, not by a Row and a Column: a positioner moves
        // its children while the frame is being prepared, and on the software
        // painter a move then asks for another frame; the seconds change width
        // every second.
        Item {
            objectName: "clock_time_row"
            y: 0.5
            width: time_text.width + 6 + small_column.width
            height: 44
            // "12:59:59 PM" at 42 px is far wider than the column: the time
            // keeps its natural size while it fits beside the small column and
            // is drawn smaller otherwise, so neither it nor the seconds are cut.
            TextMetrics {
                id: time_natural
                text: clock.clock_time_text
                font.pixelSize: 42
                font.weight: 500
            }
            // Squeezed against the widest seconds ("00" to "59"), not the
            // present ones: the time keeps one size through the minute, and
            // is laid out again (a fitted text, several times over) only
            // when it changes, not at every second.
            FontMetrics {
                id: seconds_metrics
                font: seconds.font
            }
            readonly property real widest_seconds: 2 * Math.max(...Array.from("0123456789", d => seconds_metrics.advanceWidth(d)))
            Text {
                id: time_text
                objectName: "clock_time_text"
                width: Math.min(Math.ceil(time_natural.advanceWidth),
                                column.width - 6 - Math.ceil(Math.max(ampm.implicitWidth, parent.widest_seconds)))
                height: 44
                text: clock.clock_time_text
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                font.pixelSize: 42
                font.weight: 500
                color: "#FFFFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item {
                id: small_column
                x: time_text.width + 6
                width: Math.max(ampm.implicitWidth, seconds.implicitWidth)
                height: 44
                Item {
                    y: (44 - height) / 2
                    width: small_column.width
                    height: ampm.height + 1 + seconds.height
                    // The two texts keep their own widths (left aligned, one
                    // line, they draw the same in the column's): bound to the
                    // column's, which follows the seconds' width, each new
                    // second laid both out once more.
                    Text {
                        id: ampm
                        objectName: "clock_ampm_text"
                        text: clock.clock_am_pm
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.weight: 700
                        color: "#72FFFFFF"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Text {
                        id: seconds
                        objectName: "clock_seconds_text"
                        y: ampm.height + 1
                        text: clock.clock_seconds_text
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                        font.weight: 400
                        color: "#FFFFFFFF"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }

        Rectangle {
            objectName: "clock_divider"
            y: 48.5
            width: 154
            height: 1
            color: "#14FFFFFF"
        }

        // Tab row (14): TIMER, LAP, STOPWATCH, each as wide as its label.
        Row {
            objectName: "clock_mode_tabs"
            y: 55.5
            height: 14
            spacing: 14
            Repeater {
                model: [{ id: "timer", label: "TIMER" }, { id: "lap", label: "LAP" },
                        { id: "stopwatch", label: "STOPWATCH" }]
                delegate: PressArea {
                    role: Accessible.PageTab
                    name: modelData.label
                    Accessible.selectable: true
                    Accessible.selected: clock.clock_mode === modelData.id
                    id: tab
                    required property var modelData
                    objectName: "clock_mode_tab_" + modelData.id
                    width: label.implicitWidth
                    height: 14
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onActivated: clock.clock_mode = modelData.id
                    Text {
                        id: label
                        x: (tab.width - implicitWidth) / 2
                        y: (14 - implicitHeight) / 2
                        text: tab.modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.weight: 800
                        font.letterSpacing: 0.8
                        color: clock.clock_mode === tab.modelData.id ? "#F2FFFFFF"
                               : tab.containsMouse ? "#BFFFFFFF" : "#59FFFFFF"
                        Behavior on color { ColorAnimation { duration: 120 } }
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }

        // Counter line (32): the text of the mode; every click is reported.
        Item {
            objectName: "clock_counter_line"
            y: 73.5
            width: 154
            height: 32
            Loader {
                active: clock.clock_mode === "timer"
                sourceComponent: Text {
                    objectName: "timer_mode_text"
                    width: 154
                    height: 32
                    text: clock.timer_text
                    textFormat: Text.PlainText
                    font.pixelSize: 32
                    font.weight: 400
                    font.letterSpacing: 0.5
                    color: "#FFFFFFFF"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Loader {
                active: clock.clock_mode === "stopwatch"
                sourceComponent: Text {
                    objectName: "stopwatch_mode_text"
                    width: 154
                    height: 32
                    text: clock.stopwatch_text
                    textFormat: Text.PlainText
                    font.pixelSize: 30
                    font.weight: 400
                    font.letterSpacing: 0.5
                    color: "#FFFFFFFF"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Loader {
                active: clock.clock_mode === "lap"
                sourceComponent: Text {
                    objectName: "laps_empty_note"
                    width: 154
                    height: 32
                    text: "No laps"
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 13
                    font.weight: 700
                    color: "#56FFFFFF"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            PressArea {
                id: set_timer_area
                name: clock.clock_mode === "timer" ? "Set Timer, " + clock.timer_text : "Set Timer"
                objectName: "clock_counter_touch"
                width: 154
                height: 32
                cursorShape: Qt.PointingHandCursor
                // A double click opens the timer editor; from the keyboard or
                // a screen reader one press does.
                onActivated: {
                    clock.timer_display_clicked()
                    if (!by_pointer)
                        clock.timer_display_clicked()
                }
            }
        }

        ClockControls {
            objectName: "clock_controls"
            y: 111.5
            panel: clock
        }
    }

    // The "SET TIMER" sheet, over everything while the editor is open.
    Loader {
        objectName: "timer_picker_slot"
        active: clock.timer_editor_open
        sourceComponent: TimerPicker { panel: clock }
    }
}
