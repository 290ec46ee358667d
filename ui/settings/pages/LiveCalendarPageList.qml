import QtQuick
import Lumox
import "../controls"

// The connected account's calendars: one row per calendar with its colour
// swatch (filled and checked while chosen), its name and, for the primary
// calendar, a PRIMARY badge. A click on a row raises toggle_google_calendar.
// An account may have hundreds of calendars: the list shows at most eight
// rows at a time and scrolls, and only the rows in view are built. From the
// keyboard Up, Down, Home and End move the current row, Space or Return
// toggles it.
SettingsCard {
    id: list_card
    required property var settings
    objectName: "calendar_list_card"
    title: "Connected Calendars (" + (settings ? settings.calendar_active_count : 0) + " active)"

    readonly property int row_height: 42
    readonly property int row_spacing: 4
    readonly property int rows_in_view: 8

    Item {
        width: list_card.width
        height: calendar_rows.height + 20

        ListView {
            id: calendar_rows
            objectName: "calendar_rows"
            x: 20
            y: 10
            width: list_card.width - 40
            // From the rows given, not from count: the view lays itself out
            // at its final height from the start.
            readonly property int rows: list_card.settings ? list_card.settings.calendar_list.length : 0
            height: Math.max(0, Math.min(rows, list_card.rows_in_view) * (list_card.row_height + list_card.row_spacing)
                             - list_card.row_spacing)
            spacing: list_card.row_spacing
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            activeFocusOnTab: true
            keyNavigationEnabled: true
            highlightMoveDuration: 0
            // A model that changes a toggled row in place: a new list for
            // every toggle put the view back at its first row.
            model: KeyedRowsModel { rows: list_card.settings ? list_card.settings.calendar_list : [] }
            delegate: LiveCalendarPageRow {
                width: calendar_rows.width
                settings: list_card.settings
            }
            highlight: Rectangle {
                objectName: "calendar_row_focus"
                visible: calendar_rows.activeFocus
                radius: 12
                color: "transparent"
                border.width: 1.5
                border.color: "#8C0066FF"
                z: 2
            }

            Accessible.role: Accessible.List
            Accessible.name: list_card.title
            Accessible.focusable: true
            Accessible.focused: activeFocus

            function toggle_current() {
                if (currentIndex < 0 || currentIndex >= count || !list_card.settings) return
                list_card.settings.invoke_toggle_google_calendar(list_card.settings.calendar_list[currentIndex].id)
            }
            Keys.onSpacePressed: toggle_current()
            Keys.onReturnPressed: toggle_current()
            Keys.onEnterPressed: toggle_current()
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Home) currentIndex = 0
                else if (event.key === Qt.Key_End) currentIndex = count - 1
                else return
                event.accepted = true
            }
        }
    }
}
