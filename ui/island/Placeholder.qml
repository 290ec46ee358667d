import QtQuick

// Stands in for a component that is not built in yet: a faint frame with its
// name, so the layout around it can be checked.
Item {
    property string label

    Rectangle {
        anchors.fill: parent
        visible: parent.label !== ""
        color: "transparent"
        radius: 12
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 20 / 255)
    }
    Text {
        anchors.centerIn: parent
        visible: parent.label !== ""
        text: parent.label
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 76 / 255)
        font.pixelSize: 11
        font.weight: Font.DemiBold
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
