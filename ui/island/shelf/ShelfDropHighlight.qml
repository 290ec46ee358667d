import QtQuick

// The faint light over the shelf zone while a file drag is over it; its
// slot gives it the zone's size.
Rectangle {
    color: Qt.rgba(1, 1, 1, 10 / 255)
    radius: 20
}
