import QtQuick

// A text of the Widget Studio: one line at its natural size, plain text, read
// by assistive tools as a text labelled with what it shows.
Text {
    textFormat: Text.PlainText
    wrapMode: Text.NoWrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
