import QtQuick
import QtQuick.Window

// A generic desktop widget: a fixed 260 × 160 card with its type and a
// "LIVE"/"LOCKED" badge, its title in large type and the caption
// "Native widget". Found on the desktop by its title, which carries the
// instance id.
//
// Inside Items write `root.state.x`: every Item has a `state` of its own.
Window {
    id: root
    required property var state

    objectName: "generic_widget_window"
    title: "Lumox Generic Widget - " + state.widget_id
    // Not a tool window, which window managers stack with the program's
    // other windows (above the settings window) rather than below.
    flags: Qt.FramelessWindowHint | Qt.WindowDoesNotAcceptFocus | Qt.WindowStaysOnBottomHint
    color: "transparent"
    visible: false
    width: 260
    height: 160
    minimumWidth: 260
    maximumWidth: 260
    minimumHeight: 160
    maximumHeight: 160

    WidgetCard {
        objectName: "generic_widget_card"
        width: root.width
        height: root.height
        radius: 22
        background_opacity: root.state.background_opacity
        start_alpha: 0.84
        end_alpha: 0.90
        border_color: "#23FFFFFF"
        sheen_color: "#26FFFFFF"
        sheen_end: 0.36
        locked: root.state.locked
        onMenu_requested: root.state.invoke_menu_request()
        onDrag_requested: root.state.invoke_drag_start()

        Column {
            x: 16
            y: 16
            width: 228
            spacing: 10

            Item {
                width: parent.width
                height: 30

                WidgetText {
                    objectName: "generic_widget_type"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.state.widget_type
                    font.pixelSize: 10
                    font.weight: 900
                    color: "#8CFFFFFF"
                }
                WidgetText {
                    objectName: "generic_widget_badge"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.state.locked ? "LOCKED" : "LIVE"
                    font.pixelSize: 9
                    font.weight: 900
                    color: "#47FFFFFF"
                }
            }
            WidgetText {
                objectName: "generic_widget_title"
                width: 228
                text: root.state.widget_title
                elide: Text.ElideRight
                font.pixelSize: 24
                font.weight: 800
                color: "#FFFFFFFF"
            }
            WidgetText {
                objectName: "generic_widget_caption"
                width: 228
                text: "Native widget"
                font.pixelSize: 12
                font.weight: 650
                color: "#7AFFFFFF"
            }
        }
    }
}
