import QtQuick
import "../../common"

// The picker's "years" view: a scrolling list of the island's picker years.
// A row is as tall as its text while its pill is 26 high, so neighbouring
// pills overlap a little. A click makes that year the picker's, asks for the
// grid and goes back to the days.
ListView {
    id: years
    objectName: "calendar_years_list"

    required property var card

    width: 280
    model: card.picker_years
    spacing: 4
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    delegate: PressArea {
        role: Accessible.RadioButton
        name: String(year)
        checkable: true
        checked: year === years.card.picker_year
        id: row
        required property var modelData
        required property int index
        readonly property int year: Number(modelData)

        objectName: "calendar_year_row_" + year
        width: years.width
        height: year_label.implicitHeight
        hoverEnabled: true
        onActivated: {
            years.card.picker_year = year
            years.card.picker_month_changed(years.card.picker_month, year)
            years.card.picker_view = "days"
        }

        Rectangle {
            y: (row.height - 26) / 2
            width: row.width
            height: 26
            radius: 6
            color: Math.abs(row.year - years.card.picker_year) < 0.000001 ? "#0066FF"
                 : row.containsMouse ? Qt.rgba(1, 1, 1, 0x14 / 255) : Qt.rgba(1, 1, 1, 0x07 / 255)
            Text {
                id: year_label
                anchors.centerIn: parent
                text: String(row.year)
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.ExtraBold
                color: "#FFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
