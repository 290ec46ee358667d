import QtQuick

// The faint light over the share zone while a file drag is over it.
Rectangle {
    width: 160
    height: 178
    color: Qt.rgba(1, 1, 1, 10 / 255)
    radius: 20
}
