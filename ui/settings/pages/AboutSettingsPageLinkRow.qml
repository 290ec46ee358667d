import QtQuick
import "../../common"

// One link of the About page: icon and label at the left, an arrow at the
// right; the row tints while the pointer is over it, and a click anywhere on
// it raises `clicked`.
Rectangle {
    id: row

    property string icon: ""
    property int icon_size: 15
    property string label: ""
    property string arrow: ""
    property int arrow_size: 12
    readonly property bool hovered: area.containsMouse

    signal clicked()

    width: parent ? parent.width : 0
    color: hovered ? "#07FFFFFF" : "transparent"

    Row {
        x: 30
        height: row.height
        spacing: 12

        Text {
            height: row.height
            text: row.icon
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: row.icon_size
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            height: row.height
            text: row.label
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 13
            font.weight: 600
            color: "#FFFFFF"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Text {
        x: row.width - 30 - width
        height: row.height
        text: row.arrow
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: row.arrow_size
        color: "#4CFFFFFF"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    PressArea {
        id: area
        objectName: "link_area"
        anchors.fill: parent
        hoverEnabled: true
        role: Accessible.Link
        name: row.label
        onActivated: row.clicked()
    }
}
