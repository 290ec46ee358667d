import QtQuick
import "../../common"

// One row of an island popup: a faint highlight under the pointer and a
// label 12 px in, centred vertically. Only a left click acts; other buttons
// fall through to the backdrop beneath. A menu item for assistive tools,
// named by its label; Space, Enter and the press action act as the click.
PressArea {
    id: row

    property string label: ""
    property color label_color: "#FFFFFFFF"
    property int label_weight: 700

    x: 4
    width: 142
    role: Accessible.MenuItem
    name: label
    hoverEnabled: true

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: row.containsMouse ? "#0FFFFFFF" : "transparent"
        Text {
            objectName: row.objectName + "_label"
            x: 12
            y: (row.height - implicitHeight) / 2
            text: row.label
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: row.label_weight
            color: row.label_color
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
