import QtQuick
import QtQuick.Window

// The settings window: a framed desktop window that exists from start-up and
// is hidden until it is opened. Closing it only hides it.
Window {
    id: root
    required property var state

    // The page area's scrolled content width and its visible height (pages
    // are laid out at page_area_width - 56).
    readonly property real page_area_width: content.item ? content.item.page_area_width : 0
    readonly property real page_area_height: content.item ? content.item.page_area_height : 0
    readonly property string default_font_family: "Inter, sans-serif"

    objectName: "settings_window"
    title: "Lumox Settings"
    color: "#080808"
    visible: false
    width: 1000
    height: 700
    // The free room of its screen, set as it opens: on a screen smaller than
    // its least size the window may shrink to fit.
    property size room: Qt.size(100000, 100000)
    minimumWidth: Math.min(1000, room.width)
    minimumHeight: Math.min(560, room.height)

    onClosing: (close) => {
        if (root.state.invoke_close_requested())
            close.accepted = false
    }

    Component.onCompleted: root.state.attach_window(root)
    onActiveChanged: if (active && content.item) content.item.keep_keyboard()

    // The width the window wants when it opens (see SettingsContent); its
    // own width until the content is built.
    function opening_width() { return content.item ? content.item.opening_width() : root.width }

    // Built when the window is first opened for the user, then kept (so it
    // reopens on its page, search and scroll position).
    Loader {
        id: content
        objectName: "settings_content"
        anchors.fill: parent
        focus: true
        active: root.state.opened
        // A file of its own, so that nothing of it (the controls module
        // included) is loaded before the first opening.
        Component.onCompleted: setSource(Qt.resolvedUrl("SettingsContent.qml"), { settings: root.state })
    }
}
