import QtQuick
import QtQuick.Window
import "pill"
import "../common"

// The island window: a transparent, frameless, always-on-top window whose only
// visible thing is the pill centred at its top. The core drives the pill by
// writing pill_width/height/radius/progress/state, content_visible and
// expanded on the state object; everything below follows by bindings.
//
// Inside Items write `root.state.x`: every Item has a `state` of its own.
Window {
    id: root
    required property var state

    objectName: "vedudo_window"
    title: "Lumox Pill"
    // Not a tool window: window managers stack a tool window with the other
    // windows of the program (above the settings window, and with it below
    // whatever covers that), not in the layer it asks for.
    flags: Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.WindowDoesNotAcceptFocus
    color: "transparent"
    width: Math.max(state.idle_width, 720) + 24
    height: Math.max(state.idle_height, 244)
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height

    // --- shared animation curves -----------------------------------------------
    readonly property var standard_easing: [0.16, 1, 0.3, 1, 1, 1]
    readonly property var ease_out: [0, 0, 0.58, 1, 1, 1]

    // --- pill geometry ---------------------------------------------------------
    // Each axis falls back on its own while the animation has not set a size.
    readonly property real effective_pill_width: state.pill_width > 0 ? state.pill_width
                                                 : (state.expanded ? 720 : state.idle_width)
    readonly property real effective_pill_height: state.pill_height > 0 ? state.pill_height
                                                  : (state.expanded ? 244 : state.idle_height)
    readonly property real pill_x: (Math.max(state.idle_width, 720) + 24 - effective_pill_width) * 0.5
    // Shown: the pill hangs from the top edge (one pixel above it, so no border
    // line shows) or floats 8 px below it; auto-hidden: 10 px above the window.
    readonly property bool pill_shown: !state.auto_hide || state.expanded || state.pill_hovered
    readonly property real pill_target_y: pill_shown ? (state.pill_shape === "floating" ? 8 : -1)
                                                     : -10 - effective_pill_height
    property real pill_y: pill_target_y
    Behavior on pill_y { NumberAnimation { duration: 250; easing.type: Easing.Bezier; easing.bezierCurve: root.standard_easing } }
    property real pill_opacity: pill_shown ? 1 : 0
    Behavior on pill_opacity { NumberAnimation { duration: 200; easing.type: Easing.Bezier; easing.bezierCurve: root.ease_out } }

    readonly property color pill_fill: state.appearance_mode === "solid" ? Qt.rgba(10 / 255, 10 / 255, 10 / 255, 1)
        : Qt.rgba(10 / 255, 10 / 255, 10 / 255,
                  Math.floor(Math.min(Math.max(state.notch_opacity * 255, 0), 255)) / 255)
    readonly property real bottom_radius: state.pill_radius > 0 ? state.pill_radius
                                          : Math.min(state.border_radius, effective_pill_height / 2)
    readonly property real top_radius: state.pill_shape === "floating" ? bottom_radius : 0

    // --- published hit rectangle (read by the core's hover timer) ---------------
    readonly property real hit_width: pill_opacity > 0 ? effective_pill_width : 0
    readonly property real hit_height: pill_opacity > 0 ? effective_pill_height : 0
    readonly property real hit_y: pill_y
    function publish_hit_rect() { state.publish_hit_rect(hit_width, hit_height, hit_y) }
    onHit_widthChanged: publish_hit_rect()
    onHit_heightChanged: publish_hit_rect()
    onHit_yChanged: publish_hit_rect()

    // --- collapsed waveform data -----------------------------------------------
    readonly property var wave_bar_delays: [50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600]
    readonly property var wave_bar_periods: [1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 1000, 1100, 1200]
    readonly property var wave_bar_heights: [8, 12, 16, 10, 6, 14, 18, 12, 8, 10, 14, 6]

    // --- alert display inputs ---------------------------------------------------
    readonly property bool battery_low: state.battery_percent <= 20 && !state.battery_charging
    // No battery (the level 255, unknown) means nothing charges: the battery
    // indicator would only show a made-up level, so it passes on.
    readonly property bool battery_level_known: state.battery_percent >= 0 && state.battery_percent <= 100
    readonly property string persistent_alert_kind:
        state.alert_kind !== "" ? ""
        : (state.always_on_charging && state.battery_charging && state.alert_monitor_charger_in
           && battery_level_known) ? "charging"
        : (battery_low && state.always_on_low_battery && state.alert_monitor_low_battery) ? "low_battery"
        : (state.camera_active && state.alert_monitor_camera) ? "camera"
        : (state.keep_awake_active && state.alert_monitor_caffeine) ? "caffeine"
        : ""
    readonly property bool show_alert: state.alert_enabled && (state.alert_kind !== "" || persistent_alert_kind !== "")

    // --- element tree ------------------------------------------------------------
    // Readers hear the short alerts as they show; one item for the window's
    // life, so that each alert is said once.
    Announcer {
        objectName: "alert_announcer"
        readonly property string kind: root.state.alert_enabled ? root.state.alert_kind : ""
        message: kind === "keys" ? (root.state.alert_text === "locked" ? "Caps Lock on" : "Caps Lock off")
               : kind === "charger_in" ? "Charger connected"
               : kind === "charger_out" ? "Charger disconnected"
               : kind === "low_battery" ? "Battery low"
               : kind === "unlock" ? "Screen unlocked" : ""
    }
    // A keep-awake that could not be held, collapsed too (its hotkey).
    Announcer {
        objectName: "keep_awake_announcer"
        message: root.state.keep_awake_refusal !== "" ? "Keep awake is off: " + root.state.keep_awake_refusal : ""
    }

    PillBody {
        id: pill_layer
        objectName: "pill_layer"
        island: root
        x: root.pill_x
        y: root.pill_y
        width: root.effective_pill_width
        height: root.effective_pill_height
        opacity: root.pill_opacity
    }

    // The "curved" shape flares into the screen's top edge on both sides.
    Loader {
        objectName: "curved_corners"
        active: root.state.pill_shape === "curved"
        sourceComponent: CurvedCorners { island: root }
    }

    Component.onCompleted: {
        state.attach_window(root)
        publish_hit_rect()
    }
}
