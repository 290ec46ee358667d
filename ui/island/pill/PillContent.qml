import QtQuick
import "../../common"

// What the collapsed pill shows: the idle date and time, a centred idle text
// or the waveform while media plays, and the alert display at the right end.
// A click anywhere on it asks the island to expand. For screen readers it is
// a button named by what it shows; its press action, and Space or Enter
// while it has the keyboard, open the island as the toggle hotkey does.
MouseArea {
    id: content
    required property var island
    readonly property var s: island.state
    readonly property real w: island.effective_pill_width
    readonly property real h: island.effective_pill_height
    readonly property bool waveform_active: s.media_pill_waveform && s.media_playing
    // Where the time starts (gliding with it); the date ends before it.
    readonly property real time_x: time_loader.item ? time_loader.item.x : w

    objectName: "pill_content"
    width: w
    height: h
    acceptedButtons: Qt.LeftButton
    onClicked: s.invoke_expand_requested()

    readonly property string shown_text:
        waveform_active ? ["Now playing", s.media_title, s.media_artist].filter(t => t !== "").join(", ")
        : s.idle_pill_mode === "all" ? [s.idle_clock_text, s.date_text].filter(t => t !== "").join(", ")
        : s.idle_pill_mode === "name" ? (s.idle_custom_name !== "" ? s.idle_custom_name : "LUMOX")
        : s.idle_pill_mode === "date" ? s.date_text
        : s.idle_pill_mode === "clock" ? s.idle_clock_text
        : "Lumox"
    focus: true
    Keys.onSpacePressed: event => { if (!event.isAutoRepeat) s.invoke_open_from_keyboard() }
    Keys.onReturnPressed: s.invoke_open_from_keyboard()
    Keys.onEnterPressed: s.invoke_open_from_keyboard()
    Accessible.role: Accessible.Button
    Accessible.name: shown_text
    Accessible.onPressAction: s.invoke_open_from_keyboard()

    Item {
        anchors.fill: parent

        // The date gives way to the time, ending at least 8 px before it.
        Loader {
            objectName: "idle_date_loader"
            active: content.s.idle_pill_mode === "all" && !content.waveform_active
            sourceComponent: IdleDate {
                objectName: "idle_date"
                whole: content.s.date_text
                room: content.time_x - 8 - x
                x: 22
                y: (content.h - height) / 2
            }
        }

        Loader {
            objectName: "idle_text_loader"
            active: !content.waveform_active
            width: content.w
            height: content.h
            sourceComponent: Item {
                width: content.w
                height: content.h
                Text {
                    objectName: "idle_text"
                    readonly property string mode: content.s.idle_pill_mode
                    text: mode === "name" ? (content.s.idle_custom_name !== "" ? content.s.idle_custom_name : "LUMOX")
                        : mode === "date" ? content.s.date_text
                        : mode === "clock" ? content.s.idle_clock_text
                        : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: 900
                    font.letterSpacing: 0.5
                    color: "#FFFFFF"
                    wrapMode: Text.NoWrap
                    verticalAlignment: Text.AlignVCenter
                    // Centred, kept inside the pill's margins (the alert
                    // display's room at the right while it shows); a text
                    // longer than the room ends in an ellipsis.
                    readonly property real right_margin: content.island.show_alert ? 55 : 22
                    readonly property real room: Math.max(0, content.w - 22 - right_margin)
                    x: Math.max(22, Math.min((content.w - implicitWidth) / 2, content.w - right_margin - implicitWidth))
                    y: 0
                    width: Math.min(implicitWidth, room)
                    height: content.h
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }

        Loader {
            id: time_loader
            objectName: "idle_time_loader"
            active: content.s.idle_pill_mode === "all" && !content.waveform_active
            sourceComponent: Text {
                objectName: "idle_time"
                text: content.s.idle_clock_text
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: 800
                color: "#BFFFFFFF"
                y: (content.h - height) / 2
                x: content.w - width - (content.island.show_alert ? 55 : 22)
                Behavior on x { NumberAnimation { duration: 250; easing.type: Easing.Bezier; easing.bezierCurve: content.island.ease_out } }
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Loader {
            objectName: "pill_waveform_loader"
            active: content.waveform_active
            sourceComponent: PillWaveform { island: content.island; w: content.w; h: content.h }
        }

        // The alert display (persistent indicators and transient alerts).
        LoadByAddress {
            objectName: "alert_hud_host"
            active: content.island.show_alert
            x: -15
            width: content.w
            height: 22
            y: (content.h - 22) / 2
            // Made by the first alert or indicator, not with the pill.
            file: Qt.resolvedUrl("AlertHud.qml")
            initial: ({ island: content.island })
            wanted: active
        }
    }
}
