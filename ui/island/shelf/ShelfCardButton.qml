import QtQuick
import "../../common"

// A text button of a shelf card: as wide as its label, which grows by one
// size and lights up while the pointer is over it. A right press on it is
// the button's own: it opens no card menu.
PressArea {
    id: button
    property string label
    // What a reader hears, where the label alone does not say enough.
    property string reader_name: ""
    property color hover_color: "#FFFFFF"

    name: reader_name !== "" ? reader_name : label
    takes_right_press: true
    width: caption.implicitWidth
    height: 16
    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor

    Text {
        id: caption
        x: (button.width - width) / 2
        y: (16 - height) / 2
        text: button.label
        textFormat: Text.PlainText
        font.weight: Font.ExtraBold
        font.pixelSize: button.containsMouse ? 10 : 9
        Behavior on font.pixelSize { NumberAnimation { duration: 100 } }
        color: button.containsMouse ? button.hover_color : Qt.rgba(1, 1, 1, 0x72 / 255)
        Behavior on color { ColorAnimation { duration: 100 } }
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
