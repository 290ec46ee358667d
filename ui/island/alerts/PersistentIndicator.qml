import QtQuick

// The indicator that stays while its condition holds; the island's
// persistent_alert_kind says which one (at most one shows).
Item {
    id: indicator
    required property var island
    readonly property string kind: island.persistent_alert_kind
    readonly property real percent: island.state.battery_percent
    readonly property color level_color: percent <= 20 ? "#FF3B30" : percent < 50 ? "#FFD700" : "#00FF88"
    readonly property Item shown: battery.item ?? camera.item ?? caffeine.item ?? null

    objectName: "persistent_indicator"
    width: shown ? shown.width : 0
    implicitWidth: width
    height: 22

    Loader {
        id: battery
        active: indicator.kind === "charging" || indicator.kind === "low_battery"
        sourceComponent: BatteryIndicator { island: indicator.island; level_color: indicator.level_color }
    }
    Loader {
        id: camera
        active: indicator.kind === "camera"
        sourceComponent: CameraIndicator {}
    }
    Loader {
        id: caffeine
        active: indicator.kind === "caffeine"
        sourceComponent: CaffeineIndicator {}
    }
}
