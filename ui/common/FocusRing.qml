import QtQuick

// The white ring drawn around the control that has the keyboard focus, 3 px
// outside it. The control is the ring's parent; a pointer click gives no
// focus, so the ring shows only where the keyboard went.
Rectangle {
    property real radius_of_control: 4

    anchors.fill: parent
    anchors.margins: -3
    radius: radius_of_control + 3
    color: "transparent"
    border.width: 2
    border.color: "#FFFFFF"
    visible: parent ? parent.activeFocus : false
}
