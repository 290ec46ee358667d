import QtQuick
import "../../common"

// The picker's "days" view: the weekday letters over six weeks of seven days,
// Sunday first, one cell per row of the island's month grid. The marked day
// is blue, today a blue number; a click on a day picks it.
Item {
    id: grid
    objectName: "calendar_month_grid"

    required property var card
    readonly property var cells: card.month_grid ? card.month_grid : []
    readonly property real cell_width: (280 - 12) / 7

    width: 280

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
        model: 42
        PressArea {
            role: Accessible.RadioButton
            name: day_number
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
