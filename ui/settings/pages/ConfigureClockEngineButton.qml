import QtQuick
import "../../common"

// The wide blue button under the display modes that shows the clock engine
// page (the idle time's format lives there). It sends no setting.
Item {
    id: root

    required property var settings

    implicitHeight: 52
    height: 52

    Rectangle {
        objectName: "clock_engine_button"
        y: 8
        width: root.width
        height: 44
        radius: 20
        color: "#0066FF"

        Text {
            x: (parent.width - width) / 2
            y: (44 - height) / 2
            text: "🕐 Configure Clock Engine"
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: 800
            color: "#FFFFFF"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        PressArea {
            objectName: "clock_engine_area"
            anchors.fill: parent
            name: "Configure Clock Engine"
            onActivated: root.settings.current_page = "clock_panel"
        }
    }
}
