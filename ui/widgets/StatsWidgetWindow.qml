import QtQuick
import QtQuick.Window

// A clock desktop widget: a small frameless window below the others with
// the "CLOCK" header and its "DRAG"/"LOCKED" badge, the time with an
// optional am/pm suffix, and the date. Every size follows `size_name`; the
// logic writes the texts each second and raises nothing else.
//
// Inside Items write `root.state.x`: every Item has a `state` of its own.
Window {
    id: root
    required property var state

    objectName: "stats_widget_window"
    title: state.window_title
    flags: Qt.FramelessWindowHint | Qt.Tool | Qt.WindowDoesNotAcceptFocus | Qt.WindowStaysOnBottomHint
    color: "transparent"
    visible: false

    // The sizes of each size name; any other name is "M", the size the
    // native window gets as well.
    readonly property var sizes: ({
        "S": { width: 180, height: 104, padding: 12, header: 28, label: 8, badge: 7, time: 34, ampm: 18, date: 10 },
        "M": { width: 240, height: 138, padding: 16, header: 38, label: 11, badge: 10, time: 46, ampm: 24, date: 13 },
        "L": { width: 320, height: 184, padding: 22, header: 50, label: 15, badge: 13, time: 62, ampm: 32, date: 18 },
        "XL": { width: 400, height: 230, padding: 26, header: 60, label: 18, badge: 16, time: 76, ampm: 40, date: 22 }
    })
    readonly property var d: sizes.hasOwnProperty(state.size_name) ? sizes[state.size_name] : sizes["M"]

    width: d.width
    height: d.height
    minimumWidth: d.width
    maximumWidth: d.width
    minimumHeight: d.height
    maximumHeight: d.height

    WidgetCard {
        id: card
        objectName: "clock_widget_card"
        width: root.width
        height: root.height
        radius: root.state.corner_radius
        background_opacity: root.state.background_opacity
        start_alpha: 0.82
        end_alpha: 0.88
        border_color: "#21FFFFFF"
        sheen_color: "#28FFFFFF"
        sheen_end: 0.35
        locked: root.state.locked
        onMenu_requested: root.state.invoke_menu_request()
        onDrag_requested: root.state.invoke_drag_start()

        Item {
            id: column
            x: root.d.padding
            width: parent.width - 2 * root.d.padding
            height: parent.height - root.d.padding

            Item {
                id: header
                width: parent.width
                height: root.d.header

                WidgetText {
                    objectName: "clock_widget_label"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: "CLOCK"
                    font.pixelSize: root.d.label
                    font.weight: 950
                    font.letterSpacing: 0.3
                    color: "#BCFFFFFF"
                }
                WidgetText {
                    objectName: "clock_widget_badge"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.state.locked ? "LOCKED" : "DRAG"
                    font.pixelSize: root.d.badge
                    font.weight: 950
                    color: "#47FFFFFF"
                }
            }

            Item {
                id: body
                y: header.height
                width: parent.width
                height: parent.height - header.height

                Row {
                    id: time_row
                    objectName: "clock_widget_time_row"
                    y: 2
                    spacing: 4
                    // A time too wide for the card (large digits with seconds
                    // and am/pm) shrinks as a whole instead of running over
                    // the card's edge.
                    transformOrigin: Item.TopLeft
                    scale: implicitWidth > body.width ? body.width / implicitWidth : 1

                    WidgetText {
                        id: time_text
                        objectName: "clock_widget_time"
                        text: root.state.time_text
                        font.pixelSize: root.d.time
                        font.weight: 760
                        color: root.state.text_color
                    }
                    Loader {
                        objectName: "clock_widget_ampm_slot"
                        active: root.state.ampm_text !== ""
                        y: -3
                        height: time_text.height
                        sourceComponent: WidgetText {
                            objectName: "clock_widget_ampm"
                            height: time_text.height
                            verticalAlignment: Text.AlignBottom
                            text: root.state.ampm_text
                            font.pixelSize: root.d.ampm
                            font.weight: 760
                            color: root.state.text_color
                        }
                    }
                }

                WidgetText {
                    objectName: "clock_widget_date"
                    y: time_row.y + time_row.height * time_row.scale + 2
                    width: parent.width
                    text: root.state.date_text
                    font.pixelSize: root.d.date
                    font.weight: 750
                    color: "#8CFFFFFF"
                }
            }
        }
    }

}
