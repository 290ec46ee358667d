import QtQuick
import "../../common"

// The picker's "months" view: twelve month pills in four rows of three. A
// click makes that month the picker's, asks for its grid and goes back to
// the days.
Item {
    id: months
    objectName: "calendar_months_view"

    required property var card
    // Three equal cells of the 280 px row, 4 px apart.
    readonly property real cell_width: (280 - 2 * 4) / 3

    width: 280

    Repeater {
        model: 12
        PressArea {
            role: Accessible.RadioButton
            name: months.card.month_names[index] ?? ""
            checkable: true
            checked: month_number === months.card.picker_month
            id: cell
            required property int index
            readonly property int month_number: index + 1

            objectName: "calendar_month_cell_" + month_number
            x: (index % 3) * (months.cell_width + 4)
            y: 4 + Math.floor(index / 3) * 30
            width: months.cell_width
            height: 26
            hoverEnabled: true
            onActivated: {
                months.card.picker_month = month_number
                months.card.picker_month_changed(month_number, months.card.picker_year)
                months.card.picker_view = "days"
            }

            Rectangle {
                x: (cell.width - 88) / 2
                width: 88
                height: 26
                radius: 6
                color: cell.month_number === months.card.picker_month ? "#0066FF"
                     : cell.containsMouse ? Qt.rgba(1, 1, 1, 0x14 / 255) : Qt.rgba(1, 1, 1, 0x07 / 255)
                Text {
                    anchors.centerIn: parent
                    text: months.card.month_names[cell.index] ?? ""
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.ExtraBold
                    color: "#FFFFFF"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
