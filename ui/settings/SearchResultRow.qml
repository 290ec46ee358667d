import QtQuick
import "../common"

// One search result: section, title and description, and an arrow. A
// button for the keyboard and assistive tools, named by title and section.
Rectangle {
    id: row

    property var entry: ({})

    signal clicked()

    height: 72
    radius: 14
    border.width: 1
    color: area.containsMouse ? "#0FFFFFFF" : "#05FFFFFF"
    border.color: area.containsMouse ? "#19FFFFFF" : "#0AFFFFFF"

    Column {
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Row {
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: row.entry.section
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: 900
                font.letterSpacing: 1
                color: "#0066FF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "›"
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: "#4CFFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                objectName: "result_title"
                anchors.verticalCenter: parent.verticalCenter
                text: row.entry.title
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: 700
                color: "#FFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Text {
            text: row.entry.description
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: "#7FFFFFFF"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Text {
        anchors.right: parent.right
        anchors.rightMargin: 20
        height: 72
        verticalAlignment: Text.AlignVCenter
        text: "→"
        textFormat: Text.PlainText
        font.pixelSize: 18
        color: "#66FFFFFF"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    PressArea {
        id: area
        objectName: "result_area"
        anchors.fill: parent
        name: (row.entry.title || "") + ", " + (row.entry.section || "")
        ring_radius: 14
        hoverEnabled: true
        onActivated: row.clicked()
    }
}
