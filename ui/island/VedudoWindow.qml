import QtQuick
import QtQuick.Window

// The island window. Its size follows the collapsed pill's size with room for
// the expanded panel (720 x 244) and the curved corners (24).
Window {
    id: root
    required property var state

    objectName: "vedudo_window"
    title: "Lumox Pill"
    flags: Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.WindowDoesNotAcceptFocus | Qt.Tool
    color: "transparent"
    width: Math.max(state.idle_width, 720) + 24
    height: Math.max(state.idle_height, 244)
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height

    Component.onCompleted: state.attach_window(root)
}
