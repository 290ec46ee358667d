import QtQuick
import "../../common"

// One day of the strip (32 x 38): the weekday over the day in a circle. The
// selected day is blue, today (when not selected) a blue number; a click
// selects the day. Only the selected day is a Tab stop: the strip's arrow
// keys walk the others. A reader hears the whole date.
PressArea {
    role: Accessible.RadioButton
    name: modelData.weekday + " " + Number(modelData.day) + " " + modelData.month + " " + modelData.year
    focusable: selected
    checkable: true
    checked: selected
    id: cell

    required property var card
    required property var modelData
    required property int index

    readonly property bool selected: index === card.strip_offset
    readonly property bool today: modelData.is_today === true

    objectName: "calendar_strip_day_" + index
    width: 32
    height: 38
    onActivated: card.strip_day_clicked(index)

    Text {
        id: weekday_label
        width: 32
        text: cell.modelData.weekday
        textFormat: Text.PlainText
        font.pixelSize: 9
        font.weight: Font.Black
        horizontalAlignment: Text.AlignHCenter
        // Secondary texts that must still be read: 4.8:1 (weekday) and
        // 6.3:1 (day) on the panel's #0A0A0A, the weekday the dimmer.
        color: cell.selected ? cell.card.accent : cell.today ? "#FFFFFF" : Qt.rgba(1, 1, 1, 120 / 255)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Rectangle {
        objectName: "day_circle"
        x: 4
        y: weekday_label.implicitHeight + 2
        width: 24
        height: 24
        radius: 12
        color: cell.selected ? cell.card.accent : "transparent"
        Text {
            anchors.fill: parent
            text: cell.modelData.day
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Black
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: cell.selected ? "#FFFFFF" : cell.today ? cell.card.accent : Qt.rgba(1, 1, 1, 140 / 255)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
