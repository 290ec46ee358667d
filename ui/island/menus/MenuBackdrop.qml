import QtQuick

// The click-away layer under the open popup, over the whole pill. It takes
// every button, so nothing beneath reacts while a popup is open; only a left
// click closes all popups.
MouseArea {
    objectName: "menu_backdrop"
    required property var host

    acceptedButtons: Qt.AllButtons
    onClicked: mouse => {
        if (mouse.button === Qt.LeftButton)
            host.close_all_menus()
    }
}
