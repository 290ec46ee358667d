import QtQuick

// The black dot inside a selected alert monitor chip's indicator.
Rectangle {
    width: 6
    height: 6
    radius: 3
    color: "#000000"
}
