import QtQuick
import QtQuick.Window

// The settings window: a framed desktop window that exists from start-up and
// is hidden until it is opened. Closing it only hides it.
Window {
    id: root
    required property var state

    objectName: "settings_window"
    title: "Lumox Settings"
    color: "#080808"
    visible: false
    width: 1000
    height: 700
    minimumWidth: 1000
    minimumHeight: 560

    onClosing: (close) => {
        if (root.state.invoke_close_requested())
            close.accepted = false
    }

    Component.onCompleted: root.state.attach_window(root)
}
