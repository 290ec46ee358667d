import QtQuick

// The header card under a page's title: a short upper-case heading over a
// one-line description.
Rectangle {
    id: header

    property string description: ""
    property string heading: ""
    property color heading_color: "#00E5FF"

    // As wide as what holds it unless the page says otherwise.
    width: parent ? parent.width : 0
    implicitHeight: column.implicitHeight
    height: implicitHeight
    radius: 48
    color: "#07FFFFFF"

    Column {
        id: column
        width: header.width
        topPadding: 24
        bottomPadding: 24
        leftPadding: 28
        rightPadding: 28
        spacing: 9

        Text {
            objectName: "page_header_heading"
            width: header.width - 56
            text: header.heading
            textFormat: Text.PlainText
            clip: true
            font.pixelSize: 11
            font.weight: 900
            font.letterSpacing: 1.3
            color: header.heading_color
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "page_header_description"
            width: header.width - 56
            text: header.description
            textFormat: Text.PlainText
            maximumLineCount: 1
            font.pixelSize: 15
            font.weight: 800
            color: "#FFFFFF"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
