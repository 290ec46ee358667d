import QtQuick
import "../../common"
import ".."

// The card's date picker (300 x 186, over the whole card): the shown month
// and year as two buttons that switch to the months and years views, a close
// cross, a divider and the body with the view that the island's picker view
// names ("days", "months" or "years"). The view, month and year are the
// island's; the picker writes them through the card.
Rectangle {
    id: picker
    objectName: "calendar_date_picker"

    required property var card

    readonly property string view: card.picker_view
    function take_keyboard() { month_button.forceActiveFocus(Qt.TabFocusReason) }
    readonly property int month_index: Math.max(-2147483648, Math.min(2147483647, card.picker_month - 1))
    readonly property string month_text: month_index >= 0 && month_index < card.month_names.length
                                         ? card.month_names[month_index] : ""

    width: 300
    height: 186
    radius: 16
    // Opaque: the card under the picker does not show through it.
    color: "#191919"
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0x14 / 255)
    // Only the sixth week row reaches the rounded corners; a plain clip
    // keeps it inside the frame.
    clip: true

    // A click on the picker's empty parts stays in the picker.
    MouseArea { anchors.fill: parent }

    // --- header: month and year buttons, close cross --------------------------
    Item {
        id: header
        objectName: "calendar_picker_header"
        x: 10
        y: 8
        width: 280
        height: 24

        PickerLabelButton {
            id: month_button
            objectName: "calendar_picker_month_button"
            label_name: "calendar_picker_month_label"
            text: picker.month_text
            open: picker.view === "months"
            onActivated: picker.card.picker_view = picker.view === "months" ? "days" : "months"
        }
        PickerLabelButton {
            objectName: "calendar_picker_year_button"
            label_name: "calendar_picker_year_label"
            x: month_button.width + 8
            text: String(picker.card.picker_year)
            open: picker.view === "years"
            onActivated: picker.card.picker_view = picker.view === "years" ? "days" : "years"
        }

        PressArea {
            name: "Close"
            id: close_button
            objectName: "calendar_picker_close"
            x: 256
            width: 24
            height: 24
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onActivated: picker.card.picker_dismissed()

            property real icon_size: containsMouse ? 14 : 12
            Behavior on icon_size { NumberAnimation { duration: 120 } }
            property color icon_color: containsMouse ? "#FFFFFF" : Qt.rgba(1, 1, 1, 0xB2 / 255)
            Behavior on icon_color { ColorAnimation { duration: 120 } }

            IconShape {
                x: (24 - width) / 2
                y: (24 - height) / 2
                width: close_button.icon_size
                height: close_button.icon_size
                stroke_color: close_button.icon_color
                stroke_width: 2
                paths: ["M 4 4 L 20 20", "M 20 4 L 4 20"]
            }
        }
    }

    Rectangle {
        objectName: "calendar_picker_divider"
        x: 10
        y: 38
        width: 280
        height: 1
        color: Qt.rgba(1, 1, 1, 0x14 / 255)
    }

    // --- body: the view of the moment ---------------------------------------------
    Item {
        objectName: "calendar_picker_body"
        x: 10
        y: 45
        width: 280
        height: 133

        Loader {
            anchors.fill: parent
            active: picker.view === "days"
            sourceComponent: Component { CalendarMonthGrid { card: picker.card } }
        }
        Loader {
            anchors.fill: parent
            active: picker.view === "months"
            sourceComponent: Component { CalendarMonthsView { card: picker.card } }
        }
        Loader {
            anchors.fill: parent
            active: picker.view === "years"
            sourceComponent: Component { CalendarYearsList { card: picker.card } }
        }
    }

    // A header label that is its own button: blue while its view is open,
    // white under the pointer, else white at 80 %; one point larger while
    // hovered.
    component PickerLabelButton: PressArea {
        id: button
        name: text
        property string text
        property bool open: false
        property string label_name

        width: label.implicitWidth
        height: 24
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor

        Text {
            id: label
            objectName: button.label_name
            y: (24 - implicitHeight) / 2
            text: button.text
            textFormat: Text.PlainText
            font.pixelSize: button.containsMouse ? 14 : 13
            Behavior on font.pixelSize { NumberAnimation { duration: 120 } }
            font.weight: Font.Black
            color: button.open ? "#0066FF" : button.containsMouse ? "#FFFFFF" : Qt.rgba(1, 1, 1, 0xCC / 255)
            Behavior on color { ColorAnimation { duration: 120 } }
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
