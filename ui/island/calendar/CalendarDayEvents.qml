import QtQuick

// Fills the card's frame while events can show: the selected day's events as
// a scrolling list of rows (title over time, a blue bar on the left) or, on a
// day without any, a note with the day's date. Titles and times come from
// outside and are shown as plain text.
Item {
    id: area
    objectName: "calendar_day_events"

    required property var card
    readonly property int count: card.day_events ? card.day_events.length : 0
    // A failed read ("ICS refresh failed: …", "Google refresh failed: …"):
    // the events listed are from an earlier read, which the line below them
    // says.
    readonly property bool read_failed: card.status_text.indexOf(" refresh failed: ") >= 0
    readonly property real list_height: height - 20 - (read_failed ? 14 : 0)

    width: 300

    Loader {
        objectName: "calendar_empty_day_slot"
        active: area.count === 0
        x: 10
        y: 10
        width: 280
        height: area.list_height
        sourceComponent: Component {
            Item {
                id: note
                objectName: "calendar_empty_day_note"
                readonly property real pair_height: empty_title.implicitHeight + 2 + empty_date.implicitHeight
                Text {
                    id: empty_title
                    objectName: "calendar_empty_title"
                    y: (note.height - note.pair_height) / 2
                    width: 280
                    text: "No events on this date"
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.ExtraBold
                    color: Qt.rgba(1, 1, 1, 0x9E / 255)
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    id: empty_date
                    objectName: "calendar_empty_date"
                    y: empty_title.y + empty_title.implicitHeight + 2
                    width: 280
                    text: area.card.selected_date_text
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    color: Qt.rgba(1, 1, 1, 0x51 / 255)
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }

    Loader {
        objectName: "calendar_events_list_slot"
        active: area.count > 0
        x: 10
        y: 10
        width: 280
        height: area.list_height
        sourceComponent: Component {
            Item {
                ListView {
                    id: events_list
                    objectName: "calendar_events_list"
                    anchors.fill: parent
                    model: area.card.day_events
                    spacing: 6
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    delegate: CalendarEventRow {
                        width: events_list.width
                        accent: area.card.accent
                    }
                }
                // A thin bar on the right while the rows do not all fit.
                Rectangle {
                    objectName: "calendar_events_scroll_bar"
                    visible: events_list.visibleArea.heightRatio < 1
                    x: events_list.width - 3
                    y: events_list.visibleArea.yPosition * events_list.height
                    width: 3
                    height: events_list.visibleArea.heightRatio * events_list.height
                    radius: 1.5
                    color: Qt.rgba(1, 1, 1, 0x40 / 255)
                }
            }
        }
    }

    Loader {
        objectName: "calendar_events_status_slot"
        active: area.read_failed
        x: 10
        y: area.height - 10 - 12
        width: 280
        height: 12
        sourceComponent: Component {
            Text {
                objectName: "calendar_events_status_line"
                width: 280
                height: 12
                text: area.card.status_text
                textFormat: Text.PlainText
                font.pixelSize: 9
                font.weight: Font.Bold
                color: "#FF453A"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    // One event: a blue bar, the title over its time, both cut with an
    // ellipsis.
    component CalendarEventRow: Rectangle {
        id: event_row
        required property var modelData
        required property int index
        property color accent

        objectName: "calendar_event_row_" + index
        height: 38
        radius: 8
        color: Qt.rgba(1, 1, 1, 0x07 / 255)

        Rectangle {
            width: 4
            height: 38
            radius: 2
            color: event_row.accent
        }
        Item {
            id: text_column
            x: 12
            width: event_row.width - 20
            height: 38
            readonly property real pair_top: (38 - summary.implicitHeight - 2 - label.implicitHeight) / 2
            Text {
                id: summary
                objectName: "calendar_event_summary"
                y: text_column.pair_top
                width: text_column.width
                text: event_row.modelData.title
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: 750
                color: "#FFFFFF"
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                id: label
                objectName: "calendar_event_label"
                y: summary.y + summary.implicitHeight + 2
                width: text_column.width
                text: event_row.modelData.time
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0x72 / 255)
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
