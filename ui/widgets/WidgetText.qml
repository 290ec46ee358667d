import QtQuick

// A text of a desktop widget: one line, plain text, read by assistive tools
// as a text element labelled with its text.
Text {
    textFormat: Text.PlainText
    wrapMode: Text.NoWrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
