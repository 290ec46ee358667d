import QtQuick

// What screen readers are told as it happens: a notification (to AT-SPI)
// that appears anew with each message, whose name is the message. Readers
// speak a notification as it shows. Nothing of it is drawn; an empty message
// says nothing.
Item {
    id: announcer

    property string message: ""
    // The message being shown to readers.
    property string said: ""

    width: 1
    height: 1
    visible: false

    function say() {
        announcer.visible = false
        announcer.said = announcer.message
        if (announcer.message !== "")
            announcer.visible = true
    }
    // Said once the event that changed it is over: a message made of two
    // values that change one after the other is said once, whole.
    onMessageChanged: Qt.callLater(say)
    // Made with its message: said once the item is in the scene.
    Component.onCompleted: if (message !== "") Qt.callLater(say)

    Accessible.role: Accessible.Notification
    Accessible.name: announcer.said
}
