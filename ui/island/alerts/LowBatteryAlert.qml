import QtQuick

// The battery became low: a red battery whose bar follows the level.
BatteryGlyph {
    required property var island

    objectName: "low_battery_alert"
    implicitWidth: 14
    y: 0
    color: "#FF3B30"
    percent: island.state.battery_percent
}
