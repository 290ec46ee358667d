import QtQuick

// The line over the page area while settings.json does not keep the changes
// (a file refused at start, a write that failed): the file, the reason and
// where a refused file was kept. No height and nothing shown while the text
// is empty. The text wraps rather than being cut.
Rectangle {
    id: line

    required property string text

    objectName: "settings_file_status"
    visible: text !== ""
    height: visible ? label.implicitHeight + 16 : 0
    color: "#2EFF9F0A"
    border.color: "#66FF9F0A"
    border.width: 1

    Text {
        id: label
        objectName: "settings_file_status_text"
        x: 28
        y: 8
        width: line.width - 56
        text: line.text
        wrapMode: Text.Wrap
        color: "#FFD60A"
        font.pixelSize: 12
        font.weight: 500
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
