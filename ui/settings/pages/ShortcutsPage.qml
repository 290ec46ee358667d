import QtQuick
import "../controls"

// The global keyboard shortcuts, thirteen of the seventeen in three cards.
// The page keeps nothing of its own: each row shows its root text property
// and the recording id, and raises record_shortcut / clear_shortcut with
// its id; the application core records, stores and re-registers.
Column {
    id: page

    required property var settings
    property real page_area_height: 0

    spacing: 16

    PageHead {
        title: "Keyboard Shortcuts"
        heading: "SHORTCUT STUDIO"
        heading_color: "#6EE7F9"
        description: "Assign global hotkeys to control Lumox instantly."
    }

    Repeater {
        model: [
            {group: "Navigation", rows: [
                ["Toggle Lumox", "Show or hide Lumox instantly.", "toggle_lumox"],
                ["Freeze Lumox", "Lock Lumox in place until you unfreeze it.", "toggle_freeze"],
                ["Open Home", "Jump to the Home dashboard.", "tab_home"],
                ["Open Media", "Jump to the Media panel.", "tab_media"],
                ["Open Clock", "Jump to the Clock panel.", "tab_clock"],
                ["Open Drop Shelf", "Jump to the Drop panel.", "tab_drop"],
                ["Open Stats", "Jump to the Stats panel.", "tab_stats"]]},
            {group: "Playback", rows: [
                ["Play / Pause", "Toggle the current track.", "media_play"],
                ["Next Track", "Skip to the next song.", "media_next"],
                ["Previous Track", "Go back to the previous song.", "media_prev"]]},
            {group: "System", rows: [
                ["Open Settings", "Open the Lumox settings panel.", "open_settings"],
                ["Restart Lumox", "Restart the whole Lumox app.", "restart_lumox"],
                ["Quit Lumox", "Quit Lumox completely.", "quit_lumox"]]}
        ]

        SettingsCard {
            id: card

            required property var modelData

            width: page.width
            title: modelData.group

            Repeater {
                model: card.modelData.rows

                Column {
                    id: slot

                    required property var modelData
                    required property int index
                    readonly property string shortcut_id: modelData[2]

                    width: card.width

                    RowDivider {
                        visible: slot.index > 0
                    }
                    ShortcutKeyBox {
                        objectName: "shortcut_row_" + slot.shortcut_id
                        width: card.width
                        title: slot.modelData[0]
                        description: slot.modelData[1]
                        shortcut_text: page.settings["shortcut_" + slot.shortcut_id]
                        recording: page.settings.recording_shortcut === slot.shortcut_id
                        not_held: slot.shortcut_id === "toggle_lumox" ? page.settings.toggle_shortcut_not_held : ""
                        onRecord_clicked: page.settings.invoke_record_shortcut(slot.shortcut_id)
                        onClear_clicked: page.settings.invoke_clear_shortcut(slot.shortcut_id)
                    }
                }
            }
        }
    }
}
