import QtQuick
import Lumox

// The battery while on mains power (bolt, percentage or gauge, as the user
// chose) or while it is low (the gauge).
Item {
    id: battery
    required property var island
    required property color level_color
    readonly property var s: island.state
    readonly property string kind: island.persistent_alert_kind
    readonly property string mode: s.always_on_charging_mode
    readonly property bool charging: kind === "charging"
    readonly property real percent: s.battery_percent

    objectName: "battery_indicator"
    width: charging && mode === "pct" ? 26 : 14
    implicitWidth: width
    height: 22

    Loader {
        objectName: "battery_gauge_loader"
        active: battery.kind === "low_battery" || (battery.charging && battery.mode === "battery")
        x: (battery.width - 14) / 2
        sourceComponent: BatteryGlyph {
            objectName: "battery_gauge"
            color: battery.level_color
            percent: battery.percent

            Loader {
                objectName: "charging_mark_loader"
                active: battery.charging
                x: 4
                y: 8
                sourceComponent: FittedPath {
                    objectName: "charging_mark"
                    width: 6
                    height: 10
                    path: "M 13 2 L 4 14 L 11 14 L 10 22 L 19 10 L 12 10 Z"
                    fill_color: "#FFFFFF"
                }
            }
        }
    }

    Loader {
        objectName: "charging_bolt_loader"
        active: battery.charging && battery.mode === "bolt"
        x: (battery.width - 14) / 2
        y: 2
        sourceComponent: FittedPath {
            objectName: "charging_bolt"
            width: 14
            height: 18
            path: "M 13 2 L 4 14 L 11 14 L 10 22 L 19 10 L 12 10 Z"
            fill_color: battery.level_color
        }
    }

    Loader {
        objectName: "battery_percent_loader"
        active: battery.charging && battery.mode === "pct"
        sourceComponent: Text {
            objectName: "battery_percent"
            text: Ui.round_half_away(battery.percent) + "%"
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: 900
            color: battery.level_color
            verticalAlignment: Text.AlignVCenter
            x: (battery.width - implicitWidth) / 2
            y: (22 - implicitHeight) / 2
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
