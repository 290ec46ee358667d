import QtQuick
import "../../common"
import "../controls"

// The island's alert engine: its master switch, one chip per monitored
// event, the two always-on indicators and the charging indicator's display
// mode. Switches and chips write their settings window flag and send its
// key; the mode buttons only send theirs, and the highlight moves when the
// settings logic sets the mode back.
Column {
    id: page

    required property var settings
    property real page_area_height: 0

    spacing: 16

    // label, settings window flag, key
    readonly property var monitors: [
        ["Charger Connected", "alert_monitor_charger_in", "alert-monitor-charger-in"],
        ["Charger Unplugged", "alert_monitor_charger_out", "alert-monitor-charger-out"],
        ["Low Battery Alert", "alert_monitor_low_battery", "alert-monitor-low-battery"],
        ["PC Unlock Event", "alert_monitor_unlock", "alert-monitor-unlock"],
        ["Bluetooth Connection", "alert_monitor_bluetooth", "alert-monitor-bluetooth"],
        ["Key Overlay", "alert_monitor_keys", "alert-monitor-keys"],
        ["Camera Active", "alert_monitor_camera", "alert-monitor-camera"],
        ["Caffeine Active", "alert_monitor_caffeine", "alert-monitor-caffeine"],
    ]
    // label, value
    readonly property var modes: [["⚡ Bolt", "bolt"], ["% Percent", "pct"], ["🔋 Aura", "battery"]]

    PageHead {
        title: "Intelligence & Alerts"
        heading: "ALERT STUDIO"
        heading_color: "#00FF88"
        description: "Choose which system events should appear through Lumox alerts."
    }
    SettingsCard {
        width: page.width
        title: "Lumox Alert (Pill HUD)"

        SettingToggle {
            objectName: "alert_engine"
            settings: page.settings
            label: "Enable Lumox Alert Engine"
            property_name: "alert_enabled"
            key: "alert-enabled"
        }
        RowDivider {}
        Column {
            width: page.width
            topPadding: 14
            bottomPadding: 20
            leftPadding: 30
            rightPadding: 30
            spacing: 12

            Text {
                width: page.width - 60
                text: "WHAT TO MONITOR"
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: 850
                font.letterSpacing: 1
                color: "#66FFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item {
                id: grid
                objectName: "monitor_grid"
                width: page.width - 60
                height: 4 * 38 + 3 * 10

                // Natural chip widths by index; each column starts at its
                // widest chip and the rest of the width is shared equally.
                property var natural: [0, 0, 0, 0, 0, 0, 0, 0]
                readonly property real left_natural: Math.max(natural[0], natural[2], natural[4], natural[6])
                readonly property real right_natural: Math.max(natural[1], natural[3], natural[5], natural[7])
                readonly property real extra: (width - 10 - left_natural - right_natural) / 2
                function note_width(i, w) {
                    if (natural[i] === w) return
                    const copy = natural.slice()
                    copy[i] = w
                    natural = copy
                }

                Repeater {
                    model: page.monitors
                    delegate: AlertMonitorChip {
                        required property var modelData
                        required property int index
                        objectName: "chip_" + modelData[2]
                        readonly property int column: index % 2
                        x: column === 0 ? 0 : grid.left_natural + grid.extra + 10
                        y: Math.floor(index / 2) * 48
                        width: (column === 0 ? grid.left_natural : grid.right_natural) + grid.extra
                        label: modelData[0]
                        selected: page.settings[modelData[1]]
                        onImplicitWidthChanged: grid.note_width(index, implicitWidth)
                        Component.onCompleted: grid.note_width(index, implicitWidth)
                        onClicked: {
                            page.settings[modelData[1]] = !page.settings[modelData[1]]
                            page.settings.invoke_bool_setting_changed(modelData[2], page.settings[modelData[1]])
                        }
                    }
                }
            }
        }
    }
    SettingsCard {
        width: page.width
        title: "ALWAYS ON HUB"

        SettingToggle {
            objectName: "always_on_charging"
            settings: page.settings
            label: "Charging Indicator HUD"
            property_name: "always_on_charging"
            key: "intelligence-always-on-charging"
        }
        RowDivider {}
        SettingToggle {
            objectName: "always_on_low_battery"
            settings: page.settings
            label: "Battery Low Warning"
            property_name: "always_on_low_battery"
            key: "intelligence-always-on-low-battery"
        }
        RowDivider {}
        Column {
            width: page.width
            topPadding: 14
            bottomPadding: 16
            leftPadding: 30
            rightPadding: 30
            spacing: 10

            Text {
                width: page.width - 60
                text: "DISPLAY MODE CONFIGURATION"
                textFormat: Text.PlainText
                font.pixelSize: 9
                font.weight: 850
                font.letterSpacing: 1.2
                color: "#59FFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item {
                id: mode_row
                width: page.width - 60
                height: 34

                property var natural: [0, 0, 0]
                readonly property real extra: (width - 16 - natural[0] - natural[1] - natural[2]) / 3
                function note_width(i, w) {
                    if (natural[i] === w) return
                    const copy = natural.slice()
                    copy[i] = w
                    natural = copy
                }

                Repeater {
                    model: page.modes
                    delegate: Rectangle {
                        id: mode_button
                        required property var modelData
                        required property int index
                        objectName: "mode_" + modelData[1]
                        readonly property bool selected: page.settings.always_on_charging_mode === modelData[1]
                        x: index === 0 ? 0
                           : index === 1 ? mode_row.natural[0] + mode_row.extra + 8
                           : mode_row.natural[0] + mode_row.natural[1] + 2 * mode_row.extra + 16
                        width: mode_row.natural[index] + mode_row.extra
                        height: 34
                        radius: 8
                        color: selected ? "#0066FF" : "#0AFFFFFF"

                        Text {
                            id: mode_label
                            anchors.centerIn: parent
                            text: mode_button.modelData[0]
                            textFormat: Text.PlainText
                            font.pixelSize: 10
                            font.weight: 700
                            color: "#FFFFFF"
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            onImplicitWidthChanged: mode_row.note_width(mode_button.index, implicitWidth)
                            Component.onCompleted: mode_row.note_width(mode_button.index, implicitWidth)
                        }
                        PressArea {
                            objectName: "mode_area"
                            anchors.fill: parent
                            role: Accessible.RadioButton
                            choice_group: mode_row
                            name: mode_button.modelData[0]
                            checkable: true
                            checked: mode_button.selected
                            ring_radius: 8
                            onActivated: page.settings.invoke_string_setting_changed(
                                           "intelligence-always-on-charging-mode", mode_button.modelData[1])
                        }
                    }
                }
            }
        }
    }
}
