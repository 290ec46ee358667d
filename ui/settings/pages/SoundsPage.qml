import QtQuick
import "../controls"

// The event sounds: one master switch and a row per sound, in two groups.
// Every value shown lives on the settings window; a row's switch writes its
// flag and sends its key, its buttons ask the window to preview, pick or
// reset that sound. A picked file and a reset reach the rows only through
// the window's custom sound properties.
Column {
    id: page

    required property var settings
    property real page_area_height: 0

    spacing: 16

    // title, description, sound id, switch key, flag property, custom sound property
    readonly property var clock_rows: [
        ["Timer complete", "Plays when a countdown finishes.", "timer_complete", "sound-timer-complete",
         "sound_timer_complete_enabled", "custom_sound_timer_complete"],
        ["Stopwatch actions", "Plays when the stopwatch starts or stops.", "stopwatch", "sound-stopwatch",
         "sound_stopwatch_enabled", "custom_sound_stopwatch"],
    ]
    readonly property var alert_rows: [
        ["Battery low", "Plays when Lumox detects a low battery warning.", "battery_low", "sound-battery-low",
         "sound_battery_low_enabled", "custom_sound_battery_low"],
        ["Charger connected", "Plays when power is connected.", "charger_connected", "sound-charger-connected",
         "sound_charger_connected_enabled", "custom_sound_charger_connected"],
        ["Charger disconnected", "Plays when power is removed.", "charger_disconnected",
         "sound-charger-disconnected", "sound_charger_disconnected_enabled", "custom_sound_charger_disconnected"],
        ["Caps Lock on", "Plays when Caps Lock is enabled.", "capslock_on", "sound-capslock-on",
         "sound_capslock_on_enabled", "custom_sound_capslock_on"],
        ["Caps Lock off", "Plays when Caps Lock is disabled.", "capslock_off", "sound-capslock-off",
         "sound_capslock_off_enabled", "custom_sound_capslock_off"],
        ["Screen unlock", "Plays when the PC unlocks.", "unlock", "sound-unlock",
         "sound_unlock_enabled", "custom_sound_unlock"],
    ]

    Component {
        id: sound_row_delegate

        Column {
            id: entry
            required property var modelData
            required property int index
            width: page.width

            RowDivider {
                visible: entry.index > 0
            }
            SoundRow {
                objectName: "sound_row_" + entry.modelData[2]
                title: entry.modelData[0]
                description: entry.modelData[1]
                custom_sound: page.settings[entry.modelData[5]]
                sound_enabled: page.settings[entry.modelData[4]]
                row_active: page.settings.sounds_enabled
                notice: page.settings.sound_notice_id === entry.modelData[2] ? page.settings.sound_notice : ""
                onSound_toggled: (value) => {
                    page.settings[entry.modelData[4]] = value
                    page.settings.invoke_bool_setting_changed(entry.modelData[3], value)
                }
                onPreview_clicked: page.settings.invoke_preview_sound(entry.modelData[2])
                onUpload_clicked: page.settings.invoke_upload_sound(entry.modelData[2])
                onReset_clicked: page.settings.invoke_reset_sound(entry.modelData[2])
            }
        }
    }

    PageHead {
        title: "Sounds"
        heading: "SOUND STUDIO"
        heading_color: "#00E5FF"
        description: "Manage Lumox feedback sounds with preview and status indicators."
    }
    SettingsCard {
        width: page.width
        title: "System Sounds"

        SettingToggle {
            objectName: "sounds_master"
            settings: page.settings
            label: "Enable Lumox Sounds"
            property_name: "sounds_enabled"
            key: "sounds-enabled"
        }
    }
    SettingsCard {
        width: page.width
        title: "Clock & Timing"

        Repeater {
            model: page.clock_rows
            delegate: sound_row_delegate
        }
    }
    SettingsCard {
        width: page.width
        title: "Lumox Alerts"

        Repeater {
            model: page.alert_rows
            delegate: sound_row_delegate
        }
    }
}
