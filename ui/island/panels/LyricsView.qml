import QtQuick
import ".."

// The synced lyrics beside the media panel: a header with a quotation-mark
// icon and "LYRICS", a divider, and a 158-px viewport. While lines exist it
// shows 32-px rows, one per line, in a list that slides so the current line
// stands in the middle, drawn larger, bolder and opaque; otherwise a single
// centred status line. Display only: no input, no focus, no signals. The
// current line moves only when the island's tick moves `current_line`.
// Rows exist only for the lines in view, so a long list costs no more than
// a short one.
Item {
    id: view
    objectName: "lyrics_view"

    // The island hands its state object to what it slots in; the view reads
    // only its inputs below.
    property var state: null

    property var lines: []
    property int current_line: 0
    property bool has_lines: false
    property string status_text: ""

    readonly property int row_height: 32
    readonly property int viewport_height: 158
    // The current row's top when its centre is on the viewport's centre line.
    readonly property int centre_row_top: 63
    readonly property var ease_out: [0, 0, 0.58, 1, 1, 1]

    width: 260
    height: 186

    Item {
        objectName: "lyrics_clip"
        width: 260
        height: 186
        clip: true

        Item {
            objectName: "lyrics_header"
            width: 260
            height: 19

            IconShape {
                objectName: "lyrics_quote_icon"
                x: 0
                y: 0
                width: 14
                height: 14
                fill_color: "#99FFFFFF"
                // Two opening quotation marks: a round blob each, with a tail
                // curving from its left side up to the right.
                paths: [
                    "M8.35 6.2 C5.1 6.9 2.75 9.6 2.75 13.4 A3.15 3.15 0 1 0 5.9 10.25 C5.5 10.25 5.1 10.3 4.75 10.45 C5.3 8.9 6.6 7.9 8.35 7.5 Z",
                    "M18.35 6.2 C15.1 6.9 12.75 9.6 12.75 13.4 A3.15 3.15 0 1 0 15.9 10.25 C15.5 10.25 15.1 10.3 14.75 10.45 C15.3 8.9 16.6 7.9 18.35 7.5 Z"
                ]
            }

            Text {
                objectName: "lyrics_label"
                x: 22
                y: 0
                height: 19
                text: "LYRICS"
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                color: "#99FFFFFF"
                font.pixelSize: 10
                font.weight: 800
                font.letterSpacing: 0.8
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Rectangle {
            objectName: "lyrics_divider"
            y: 23
            width: 260
            height: 1
            color: "#14FFFFFF"
        }

        Item {
            objectName: "lyrics_viewport"
            y: 28
            width: 260
            height: view.viewport_height
            clip: true

            Loader {
                objectName: "lyrics_list_loader"
                width: 260
                height: view.viewport_height
                active: view.has_lines
                sourceComponent: lyrics_list
            }
            Loader {
                objectName: "lyrics_status_loader"
                width: 260
                height: view.viewport_height
                active: !view.has_lines
                sourceComponent: lyrics_status
            }
        }
    }

    // The rows over the list of lines, built only for the lines in view
    // (and a short way beyond): a reply may hold thousands. The list slides
    // so that the current line stands in the middle.
    Component {
        id: lyrics_list

        Item {
            id: list
            objectName: "lyrics_list"
            width: 260
            height: view.viewport_height

            property real scroll_y: view.centre_row_top - view.row_height * view.current_line
            Behavior on scroll_y {
                NumberAnimation { duration: 300; easing.type: Easing.Bezier; easing.bezierCurve: [0.2, 0.8, 0.2, 1, 1, 1] }
            }

            // The list's own position follows scroll_y; it is set again
            // after the list rebuilds its rows (which puts it at the start).
            function place() { rows.contentY = -list.scroll_y }
            onScroll_yChanged: place()

            ListView {
                id: rows
                width: 260
                height: view.viewport_height
                // Display only: the tick moves the list, the pointer does not.
                interactive: false
                // Room above the first and below the last line, so that
                // either can stand in the middle within the list's bounds.
                header: Item { width: 260; height: view.centre_row_top }
                footer: Item { width: 260; height: view.viewport_height - view.centre_row_top - view.row_height }
                onCountChanged: Qt.callLater(list.place)
                // Rows a slide brings in are built before they show (the
                // viewport clips them meanwhile).
                displayMarginBeginning: 2 * view.row_height
                displayMarginEnd: 2 * view.row_height
                model: view.lines
                // The rows slide together: the item that holds them is the
                // column the tests and the slide look at.
                Component.onCompleted: {
                    contentItem.objectName = "lyrics_rows"
                    list.place()
                }

                delegate: Item {
                    id: row
                    objectName: "lyric_row_" + index
                    required property string modelData
                    required property int index
                    readonly property bool is_current: index === view.current_line

                    width: 260
                    height: view.row_height

                    Text {
                        id: line_text
                        objectName: "lyric_line_text"
                        width: 260
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                        // Pixel sizes are whole numbers: the text is laid out
                        // at its final size at once and its drawn size
                        // (shown_size, animated) reaches it through the scale.
                        property real shown_size: row.is_current ? 14 : 12
                        Behavior on shown_size {
                            NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: view.ease_out }
                        }
                        font.pixelSize: row.is_current ? 14 : 12
                        scale: shown_size / font.pixelSize
                        font.weight: row.is_current ? 800 : 600
                        color: row.is_current ? "#FFFFFFFF" : "#59FFFFFF"
                        Behavior on color {
                            ColorAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: view.ease_out }
                        }
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }

    Component {
        id: lyrics_status

        Item {
            objectName: "lyrics_status"
            width: 260
            height: view.viewport_height

            Text {
                objectName: "lyrics_status_text"
                width: 260
                anchors.verticalCenter: parent.verticalCenter
                text: view.status_text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                color: "#72FFFFFF"
                font.pixelSize: 13
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
