import QtQuick
import "../../common"
import QtQuick.Shapes

// One calendar of the connected account.
Rectangle {
    id: row
    required property var entry
    required property var settings
    readonly property bool chosen: entry.selected === true

    objectName: "calendar_row_" + entry.id
    height: 42
    radius: 12
    color: hover.containsMouse ? "#07FFFFFF" : "transparent"
    Behavior on color { ColorAnimation { duration: 150 } }

    Row {
        x: 14
        spacing: 12
        Rectangle {
            objectName: "calendar_swatch"
            y: 12
            width: 18; height: 18; radius: 4
            border.width: 1.5
            color: row.chosen ? row.entry.color : "transparent"
            border.color: row.chosen ? row.entry.color : "#3FFFFFFF"
            Behavior on color { ColorAnimation { duration: 100 } }
            Behavior on border.color { ColorAnimation { duration: 100 } }

            Shape {
                x: 4.5; y: 5.5
                width: 9; height: 7
                visible: row.chosen
                ShapePath {
                    strokeColor: "#FFFFFF"
                    strokeWidth: 2.2
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    joinStyle: ShapePath.RoundJoin
                    PathSvg { path: "M 1 3.5 L 3.5 6 L 8 1.5" }
                }
            }
        }
        Text {
            objectName: "calendar_row_name"
            height: 42
            verticalAlignment: Text.AlignVCenter
            text: row.entry.name
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: row.chosen ? 700 : 500
            color: row.chosen ? "#FFFFFF" : "#A5FFFFFF"
            Behavior on color { ColorAnimation { duration: 150 } }
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Rectangle {
        visible: row.entry.primary === true
        anchors.right: parent.right
        anchors.rightMargin: 14
        y: 12
        height: 18
        width: badge_text.implicitWidth + 16
        radius: 9
        color: "#260066FF"
        border.width: 1
        border.color: "#4C0066FF"
        Text {
            id: badge_text
            anchors.centerIn: parent
            text: "PRIMARY"
            textFormat: Text.PlainText
            font.pixelSize: 9
            font.weight: 900
            color: "#0066FF"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    PressArea {
        id: hover
        objectName: "calendar_row_area"
        anchors.fill: parent
        hoverEnabled: true
        role: Accessible.CheckBox
        name: row.entry.name
        checkable: true
        checked: row.chosen
        onActivated: row.settings.invoke_toggle_google_calendar(row.entry.id)
    }
}
