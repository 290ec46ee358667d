import QtQuick
import "../../common"
import "calendar_keys.js" as CalendarKeys

// The picker's "days" view: the weekday letters over six weeks of seven days,
// Sunday first, one cell per row of the island's month grid. The marked day
// is blue, today a blue number; a click on a day picks it. The days are one
// Tab stop (the marked day, else today, else the 1st): the arrows, Home,
// End, Page Up and Page Down walk them, into the month before or after too,
// and Space or Enter picks the one with the keyboard.
Item {
    id: grid
    objectName: "calendar_month_grid"

    required property var card
    readonly property var cells: card.month_grid ? card.month_grid : []
    readonly property real cell_width: (280 - 12) / 7

    readonly property var month_days: {
        let first = -1, length = 0, marked = 0, today = 0
        for (let i = 0; i < cells.length; ++i) {
            if (!cells[i] || !cells[i].text)
                continue
            if (first < 0)
                first = i
            ++length
            if (cells[i].is_selected)
                marked = length
            if (cells[i].is_today)
                today = length
        }
        return { first: first, length: length, start: marked || today || 1 }
    }
    // The day that is the Tab stop; 0 until the keys move it.
    property int keyed_day: 0
    readonly property int stop_day: Math.min(keyed_day > 0 ? keyed_day : month_days.start, month_days.length)
    property bool refocus: false
    readonly property string month_name: Qt.locale("en_US").standaloneMonthName(card.picker_month - 1, Locale.LongFormat)

    function focus_stop() {
        const cell = cells_repeater.itemAt(month_days.first + stop_day - 1)
        if (cell)
            cell.forceActiveFocus(Qt.TabFocusReason)
    }
    // The new month's cells are read once all their bindings have followed.
    onCellsChanged: if (refocus) Qt.callLater(refocus_stop)
    function refocus_stop() {
        if (!refocus)
            return
        refocus = false
        focus_stop()
    }
    // The keyboard goes to the new day before the Tab stop moves there (a
    // focused cell cannot stop being one); into another month it waits on
    // the grid itself until that month's cells are there.
    Keys.onPressed: event => {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
            return
        const to = CalendarKeys.grid_target(stop_day, month_days.length, event.key)
        if (!to)
            return
        event.accepted = true
        if (!to.month) {
            const cell = cells_repeater.itemAt(month_days.first + Math.min(to.day, month_days.length) - 1)
            if (cell)
                cell.forceActiveFocus(Qt.TabFocusReason)
            keyed_day = to.day
            return
        }
        let month = card.picker_month + to.month, year = card.picker_year
        if (month < 1) { month = 12; --year }
        if (month > 12) { month = 1; ++year }
        grid.forceActiveFocus(Qt.TabFocusReason)
        keyed_day = to.day === 0 ? 31 : to.day
        refocus = true
        card.picker_month = month
        card.picker_year = year
        card.picker_month_changed(month, year)
    }

    Repeater {
        model: ["S", "M", "T", "W", "T", "F", "S"]
        Text {
            required property string modelData
            required property int index
            x: 40 * index
            width: 38
            height: 12
            text: modelData
            textFormat: Text.PlainText
            font.pixelSize: 8
            font.weight: Font.ExtraBold
            color: Qt.rgba(1, 1, 1, 0x59 / 255)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Repeater {
        id: cells_repeater
        model: 42
        PressArea {
            role: Accessible.RadioButton
            name: day_number === "" ? "" : day_number + " " + grid.month_name + " " + grid.card.picker_year
            focusable: day_number !== "" && index === grid.month_days.first + grid.stop_day - 1
            checkable: true
            checked: !!row.is_selected
            Accessible.ignored: !visible || day_number === ""
            id: cell
            required property int index
            readonly property bool has_row: index < grid.cells.length
            readonly property var row: has_row ? grid.cells[index] : ({})
            readonly property string day_number: has_row && row.text ? row.text : ""
            readonly property bool hovered: containsMouse && day_number !== ""

            objectName: "calendar_day_cell_" + index
            x: (index % 7) * (grid.cell_width + 2)
            y: 14 + Math.floor(index / 7) * 22
            width: grid.cell_width
            height: 20
            hoverEnabled: true
            enabled: day_number !== ""
            onActivated: grid.card.picker_date_picked(Number(day_number), grid.card.picker_month, grid.card.picker_year)

            Rectangle {
                x: (cell.width - 38) / 2
                width: 38
                height: 20
                radius: 4
                color: cell.hovered ? Qt.rgba(1, 1, 1, 0x14 / 255) : cell.row.is_selected ? "#0066FF" : "transparent"

                // No number (and no reaction) for a cell the grid has no row for.
                Text {
                    anchors.centerIn: parent
                    visible: cell.has_row
                    text: cell.day_number
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: cell.row.is_today ? Font.Black : Font.DemiBold
                    color: cell.row.is_selected ? "#FFFFFF"
                         : cell.row.is_today ? "#0066FF"
                         : cell.row.in_month ? "#FFFFFF" : Qt.rgba(1, 1, 1, 0x3F / 255)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Accessible.ignored: text === ""
                }
            }
        }
    }
}
