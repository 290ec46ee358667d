import QtQuick

// A captioned section of an appearance card: the upper-case caption, then its
// cells 12 px apart, all 30 px in from the card's sides.
Column {
    id: section

    property string caption: ""
    // The cells are the instance's children, placed after the caption.

    width: parent ? parent.width : 0
    topPadding: 14
    bottomPadding: 20
    leftPadding: 30
    rightPadding: 30
    spacing: 12
    Accessible.role: Accessible.Grouping
    Accessible.name: section.caption
    Accessible.ignored: section.caption === ""

    Text {
        objectName: "section_caption"
        width: section.width - 60
        text: section.caption
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: 900
        font.letterSpacing: 1
        font.capitalization: Font.AllUppercase
        color: "#66FFFFFF"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
