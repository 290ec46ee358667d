import QtQuick

// A page's title line: 38 px, weight 900, white.
Text {
    textFormat: Text.PlainText
    font.pixelSize: 38
    font.weight: 900
    color: "#FFFFFF"
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
