import QtQuick
import "../../common"
import Lumox
import ".."

// The Live Calendar card of the home tab (300 x 186): the month and year of
// the day under the strip's centre beside the day strip, the selected day,
// and a frame with the sign-in prompt or the selected day's events. While
// the date picker is open it covers the whole card. Every value is an input
// bound to the island; every action leaves as one of the signals below.
Item {
    id: card
    objectName: "calendar_card"

    property var strip_days: []
    property int strip_offset: 180
    property string month_text: ""
    property string year_text: ""
    property string selected_date_text: ""
    property var day_events: []
    property bool connected: false
    property bool has_feed: false
    property bool connecting: false
    property string status_text: ""
    property var month_grid: []
    property bool picker_open: false
    // The picker's view, month and year are the island's own: the picker
    // writes them here and the island takes them over.
    property string picker_view: "days"
    property int picker_month: 1
    property int picker_year: 2026
    property var picker_years: []
    property var month_names: ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]

    signal header_clicked()
    signal strip_day_clicked(int index)
    signal picker_dismissed()
    signal picker_month_changed(int month, int year)
    // The day of the month that the picked cell shows.
    signal picker_date_picked(int day, int month, int year)
    signal sign_in_clicked()

    readonly property color accent: "#0066FF"
    // The card for its parts (inside them, `card` is their own property).
    readonly property Item card_item: card
    // Events show with a Google account, or from a calendar file without one.
    readonly property bool shows_events: connected || has_feed

    // The strip's scroll position (0 at its left end, negative further on).
    readonly property real strip_scroll_x: date_strip.scroll_x
    readonly property int day_count: strip_days ? strip_days.length : 0
    readonly property int centred_day_index: {
        if (day_count === 0)
            return 0
        const i = Math.min(Ui.round_half_away((118 - strip_scroll_x) / 36), day_count - 1)
        return i > 0 ? i : 0
    }
    readonly property var centred_day: day_count > 0 ? strip_days[centred_day_index] : null

    implicitWidth: 300
    implicitHeight: 186
    width: 300
    height: 186

    Item {
        id: card_content
        objectName: "calendar_card_content"
        anchors.fill: parent
        visible: !card.picker_open

        // --- header row: month and year, then the strip ---------------------
        PressArea {
            name: "Choose Date"
            id: header_block
            objectName: "calendar_header_block"
            width: 60
            height: 38
            // A double click opens the date picker; from the keyboard or a
            // screen reader one press does.
            onActivated: {
                card.picker_from_keys = !by_pointer
                card.header_clicked()
                if (!by_pointer)
                    card.header_clicked()
            }

            readonly property real column_top: (38 - month_label.implicitHeight - year_label.implicitHeight) / 2
            Text {
                id: month_label
                objectName: "calendar_month_label"
                y: header_block.column_top
                width: 60
                text: card.centred_day ? card.centred_day.month : card.month_text
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.weight: Font.ExtraBold
                // A long month ("September") shrinks to the block's width
                // instead of running under the strip.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                color: "#FFFFFF"
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                id: year_label
                objectName: "calendar_year_label"
                y: header_block.column_top + month_label.implicitHeight
                width: 60
                text: card.centred_day ? card.centred_day.year : card.year_text
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                // 4.8:1 on the panel's #0A0A0A (the secondary grey of the
                // strip's weekdays).
                color: Qt.rgba(1, 1, 1, 120 / 255)
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        // The strip ends at the card's right edge: the panel clips whatever
        // passes it.
        CalendarDateStrip {
            id: date_strip
            card: card_item
            x: 64
            width: 236
            height: 38
        }

        // --- the selected day: a blue dot and its label, centred ---------------
        Item {
            id: selected_day_row
            objectName: "calendar_selected_day_row"
            y: 44
            width: 300
            height: 22
            readonly property real pair_x: (300 - (7 + 8 + selected_day_label.implicitWidth)) / 2

            BoxShadow {
                x: selected_day_row.pair_x
                y: 7.5
                width: 7
                height: 7
                radius: 3.5
                blur: 12
                color: Qt.rgba(0, 102 / 255, 1, 191 / 255)
            }
            Rectangle {
                objectName: "calendar_accent_dot"
                x: selected_day_row.pair_x
                y: 7.5
                width: 7
                height: 7
                radius: 3.5
                color: card.accent
            }
            Text {
                id: selected_day_label
                objectName: "calendar_selected_day_label"
                x: selected_day_row.pair_x + 7 + 8
                height: 22
                text: card.selected_date_text
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: 850
                color: Qt.rgba(1, 1, 1, 183 / 255)
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        // --- the content frame: the sign-in prompt or the day's events ---------
        Rectangle {
            id: content_frame
            objectName: "calendar_content_frame"
            y: 72
            width: 300
            height: 114
            radius: 16
            color: Qt.rgba(1, 1, 1, 5 / 255)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 12 / 255)

            Loader {
                objectName: "calendar_sign_in_slot"
                active: !card.shows_events
                width: 300
                height: content_frame.height
                sourceComponent: Component { CalendarSignInPrompt { card: card_item } }
            }
            Loader {
                objectName: "calendar_day_events_slot"
                active: card.shows_events
                width: 300
                height: content_frame.height
                sourceComponent: Component { CalendarDayEvents { card: card_item } }
            }
        }
    }

    Loader {
        objectName: "calendar_picker_slot"
        active: card.picker_open
        width: 300
        height: 186
        sourceComponent: Component { CalendarDatePicker { card: card_item } }
        onLoaded: {
            if (card.picker_from_keys)
                Qt.callLater(() => { if (item) item.take_keyboard() })
        }
    }

    // The date picker opened from the keyboard or by a screen reader takes
    // the keyboard, and gives it back to "Choose Date" when it closes.
    property bool picker_from_keys: false
    onPicker_openChanged: {
        if (picker_open || !picker_from_keys)
            return
        picker_from_keys = false
        header_block.forceActiveFocus(Qt.TabFocusReason)
    }
}
