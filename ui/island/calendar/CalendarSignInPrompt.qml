import QtQuick
import "../../common"
import ".."

// Fills the card's frame while no calendar is connected: the Google mark, a
// link and a calendar icon, the title and hint, the blue "Sign in" button
// and, while there is one, the status line. While a sign-in runs the button
// dims, reads "..." and takes no clicks.
Item {
    id: prompt
    objectName: "calendar_sign_in_prompt"

    required property var card

    readonly property bool connecting: card.connecting
    readonly property bool has_status: card.status_text !== ""
    readonly property bool hovered: touch.containsMouse && touch.enabled
    readonly property var spring: [0.34, 1.56, 0.64, 1, 1, 1]

    // The stack: padding 8, icons 24, text column, spacer 4, button 24,
    // status 10 while shown, padding 8; centred in the prompt's height.
    readonly property real text_column_height: 4 + title.implicitHeight + 1 + hint.implicitHeight
    readonly property real stack_height: 8 + 24 + text_column_height + 4 + 24 + (has_status ? 10 : 0) + 8
    readonly property real stack_top: (height - stack_height) / 2 + 8

    width: 300

    // --- icons: Google mark, link, calendar (x 105, 141, 173) -----------------
    Item {
        objectName: "calendar_sign_in_icons"
        x: 10
        y: prompt.stack_top
        width: 280
        height: 24

        IconShape {
            objectName: "google_mark"
            x: 95
            width: 24
            height: 24
            view_size: 48
            fill_color: "#EA4335"
            paths: ["M24 9.5c3.54 0 6.71 1.22 9.21 3.6l6.85-6.85C35.9 2.38 30.47 0 24 0 14.62 0 6.51 5.38 2.56 13.22l7.98 6.19C12.43 13.72 17.74 9.5 24 9.5z"]
        }
        IconShape {
            x: 95
            width: 24
            height: 24
            view_size: 48
            fill_color: "#4285F4"
            paths: ["M46.98 24.55c0-1.57-.15-3.09-.38-4.55H24v9.02h12.94c-.58 2.96-2.26 5.48-4.78 7.18l7.73 6c4.51-4.18 7.09-10.36 7.09-17.65z"]
        }
        IconShape {
            x: 95
            width: 24
            height: 24
            view_size: 48
            fill_color: "#FBBC05"
            paths: ["M10.53 28.59c-.48-1.45-.76-2.99-.76-4.59s.27-3.14.76-4.59l-7.98-6.19C.92 16.46 0 20.12 0 24c0 3.88.92 7.54 2.56 10.78l7.97-6.19z"]
        }
        IconShape {
            x: 95
            width: 24
            height: 24
            view_size: 48
            fill_color: "#34A853"
            paths: ["M24 48c6.48 0 11.93-2.13 15.89-5.81l-7.73-6c-2.15 1.45-4.92 2.3-8.16 2.3-6.26 0-11.57-4.22-13.47-9.91l-7.98 6.19C6.51 42.62 14.62 48 24 48z"]
        }
        IconShape {
            objectName: "link_icon"
            x: 131
            width: 20
            height: 20
            stroke_color: Qt.rgba(1, 1, 1, 0xE0 / 255)
            stroke_width: 2.8 * 20 / 24
            paths: ["M 10 13 C 12 15 15 15 17.1 13 L 19.5 10.6 C 22 8.1 22 4 19.5 1.5 C 17 -1 12.9 -1 10.4 1.5 L 11 4.9",
                    "M 14 11 C 12 9 9 9 6.9 11 L 4.5 13.4 C 2 15.9 2 20 4.5 22.5 C 7 25 11.1 25 13.6 22.5 L 13 19.1"]
        }
        IconShape {
            objectName: "calendar_icon"
            x: 163
            width: 22
            height: 22
            stroke_color: Qt.rgba(1, 1, 1, 0xDB / 255)
            stroke_width: 2.4 * 22 / 24
            paths: ["M 6.5 4.5 L 17.5 4.5 Q 20.5 4.5 20.5 7.5 L 20.5 17.5 Q 20.5 20.5 17.5 20.5 L 6.5 20.5 Q 3.5 20.5 3.5 17.5 L 3.5 7.5 Q 3.5 4.5 6.5 4.5",
                    "M 8 2.8 L 8 6.8", "M 16 2.8 L 16 6.8", "M 3.5 9 L 20.5 9", "M 8 13 L 11 13", "M 13.5 13 L 17 13",
                    "M 8 16.5 L 11 16.5", "M 13.5 16.5 L 17 16.5"]
        }
    }

    // --- title and hint ----------------------------------------------------------
    Text {
        id: title
        objectName: "calendar_sign_in_title"
        x: 10
        y: prompt.stack_top + 24 + 4
        width: 280
        text: "Connect Google Account"
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.Black
        color: "#FFFFFF"
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        id: hint
        objectName: "calendar_sign_in_hint"
        x: 10
        y: title.y + title.implicitHeight + 1
        width: 280
        text: "Sign in to sync your calendar."
        textFormat: Text.PlainText
        font.pixelSize: 9
        font.weight: Font.DemiBold
        color: Qt.rgba(1, 1, 1, 0x72 / 255)
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    // --- the button, centred in its 24 px row; it grows when hovered -------------
    Item {
        id: button_row
        x: 10
        y: prompt.stack_top + 24 + prompt.text_column_height + 4
        width: 280
        height: 24

        property real button_width: prompt.hovered ? 124 : 120
        Behavior on button_width { NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: prompt.spring } }
        property real button_height: prompt.hovered ? 26 : 24
        Behavior on button_height { NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: prompt.spring } }
        property color button_color: prompt.connecting ? Qt.rgba(0, 102 / 255, 1, 0x93 / 255)
                                                       : prompt.hovered ? "#0055DD" : "#0066FF"
        Behavior on button_color { ColorAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: prompt.spring } }

        BoxShadow {
            x: (280 - button_row.button_width) / 2
            width: button_row.button_width
            height: button_row.button_height
            radius: 7
            blur: 14
            color: Qt.rgba(0, 102 / 255, 1, 0x3D / 255)
        }
        Rectangle {
            id: button
            objectName: "calendar_sign_in_button"
            x: (280 - width) / 2
            width: button_row.button_width
            height: button_row.button_height
            radius: 7
            color: button_row.button_color
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0x1E / 255)

            Text {
                objectName: "calendar_sign_in_label"
                anchors.centerIn: parent
                text: prompt.connecting ? "..." : "Sign in"
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: 850
                color: "#FFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            PressArea {
                name: "Sign in"
                id: touch
                objectName: "calendar_sign_in_touch"
                anchors.fill: parent
                hoverEnabled: true
                enabled: !prompt.connecting
                cursorShape: Qt.PointingHandCursor
                onActivated: prompt.card.sign_in_clicked()
            }
        }
    }

    // --- the status line, while there is a status -------------------------------
    Loader {
        objectName: "calendar_status_slot"
        active: prompt.has_status
        x: 10
        y: button_row.y + 24
        width: 280
        height: 10
        sourceComponent: Component {
            Text {
                objectName: "calendar_status_line"
                width: 280
                height: 10
                text: prompt.card.status_text
                textFormat: Text.PlainText
                font.pixelSize: 9
                color: Qt.rgba(1, 1, 1, 0x60 / 255)
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
