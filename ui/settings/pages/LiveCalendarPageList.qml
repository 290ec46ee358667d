import QtQuick
import "../controls"

// The connected account's calendars: one row per calendar with its colour
// swatch (filled and checked while chosen), its name and, for the primary
// calendar, a PRIMARY badge. A click on a row raises toggle_google_calendar.
SettingsCard {
    id: list_card
    required property var settings
    objectName: "calendar_list_card"
    title: "Connected Calendars (" + (settings ? settings.calendar_active_count : 0) + " active)"

    Column {
        x: 20
        width: list_card.width - 40
        topPadding: 10
        bottomPadding: 10
        spacing: 4

        Repeater {
            model: list_card.settings ? list_card.settings.calendar_list : []
            delegate: LiveCalendarPageRow {
                width: list_card.width - 40
                settings: list_card.settings
            }
        }
    }
}
