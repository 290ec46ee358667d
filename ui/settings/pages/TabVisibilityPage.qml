import QtQuick
import "../controls"

// Which pieces of the island's tab bar and panel show: one switch each,
// linked to the settings window's tab flags; each flip saves the flag and
// adds or removes the island's piece at once.
Column {
    id: page

    required property var settings
    property real page_area_height: 0

    spacing: 16

    PageHead {
        title: "Tab Visibility"
        heading: "MODULE CONTROL"
        heading_color: "#A855F7"
        description: "Choose which panels appear in your expanded Lumox."
    }
    SettingsCard {
        width: page.width
        title: "Active Modules"

        Repeater {
            model: [
                ["Show Home Tab", "tab_home_enabled", "tab-home"],
                ["Show Media Tab", "tab_media_enabled", "tab-media"],
                ["Show Live Calendar", "tab_calendar_enabled", "tab-calendar"],
                ["Show Clock Tab", "tab_clock_enabled", "tab-clock"],
                ["Show File Shelf", "tab_drop_enabled", "tab-drop"],
                ["Show Stats Panel", "tab_stats_enabled", "tab-stats"],
                ["Show Caffeine Toggle", "tab_caffeine_enabled", "tab-caffeine"],
                ["Show Settings Cog", "tab_settings_enabled", "tab-settings"],
                ["Show Battery Status", "tab_battery_enabled", "tab-battery"],
            ]
            delegate: Column {
                required property var modelData
                required property int index
                width: page.width

                SettingToggle {
                    objectName: "tab_row_" + modelData[2]
                    settings: page.settings
                    label: modelData[0]
                    property_name: modelData[1]
                    key: modelData[2]
                }
                RowDivider {
                    visible: index < 8
                }
            }
        }
    }
}
