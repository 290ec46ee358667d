import QtQuick

// The caption or value text of a settings row: 13 px, weight 600, white,
// dimmed while the row is disabled.
Text {
    height: 32
    textFormat: Text.PlainText
    verticalAlignment: Text.AlignVCenter
    font.pixelSize: 13
    font.weight: 600
    color: enabled ? "#FFFFFF" : "#4CFFFFFF"
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
