import QtQuick
import QtQuick.Window

Window {
    title: "Lumox Reference"
    width: 744
    height: 244
    x: (Screen.width - width) / 2
    y: 0
    visible: true
    flags: Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: "transparent"
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 260; height: 38; radius: 19; color: "black"
        Text {
            id: clock
            anchors.centerIn: parent
            color: "white"
            font.pixelSize: 14
            text: Qt.formatTime(new Date(), "hh:mm:ss")
        }
    }
    Timer {
        interval: 1000; running: true; repeat: true
        onTriggered: clock.text = Qt.formatTime(new Date(), "hh:mm:ss")
    }
}
