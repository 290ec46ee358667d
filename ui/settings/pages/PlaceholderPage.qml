import QtQuick
import "../controls"

// Stands in for a page that is not built yet: its title and a short note.
Column {
    id: page

    required property var settings
    property real page_area_height: 0
    property string title: ""

    spacing: 16

    PageTitle {
        objectName: "page_title"
        width: page.width
        text: page.title
    }
    Text {
        width: page.width
        text: "This page is coming in a later version."
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: "#66FFFFFF"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
