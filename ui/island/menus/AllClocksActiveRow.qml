import QtQuick

// The add-city menu's only line while every city is shown; it takes no
// pointer input.
Item {
    x: 4
    width: 142
    height: 26
    Text {
        objectName: "all_clocks_active_label"
        x: 12
        y: (26 - implicitHeight) / 2
        text: "All clocks active"
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: "#66FFFFFF"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
