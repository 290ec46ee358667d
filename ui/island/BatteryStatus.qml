import QtQuick
import Lumox

// The tab bar's battery: the charge as a number beside a small battery whose
// fill is coloured by level, with a green glow and a bolt while charging.
Item {
    id: battery

    property real percent: 100
    property bool charging: false

    readonly property string percent_text: Ui.round_half_away(percent) + "%"
    readonly property color fill_color: percent <= 20 ? "#FF3B30" : percent < 50 ? "#FFD700" : "#00FF88"
    // Horizontal layout: padding left 4, spacing 6; the text, then the battery (28).
    readonly property var cells: Ui.box(width, 4, 0, 6, "stretch",
                                        [{ min: label.implicitWidth, preferred: label.implicitWidth, stretch: 0 },
                                         { min: 28, max: 28, preferred: 28, stretch: 0 }])

    implicitWidth: 4 + label.implicitWidth + 6 + 28
    height: 28

    Text {
        id: label
        objectName: "battery_text"
        x: battery.cells[0][0]
        width: battery.cells[0][1]
        height: 28
        text: battery.percent_text
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.Black
        color: "#FFFFFF"
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    SoftGlow {
        objectName: "battery_glow"
        x: body.x
        y: body.y
        width: body.width
        height: body.height
        visible: battery.charging
        glowRadius: 4
        spread: 0.2
        cornerRadius: 3 + glowRadius
        color: Qt.rgba(0x30 / 255, 0xD1 / 255, 0x58 / 255, 56 / 255)
    }

    Rectangle {
        id: body
        objectName: "battery_body"
        x: battery.cells[1][0]
        y: 7
        width: 28
        height: 14
        color: "transparent"
        radius: 3
        border.width: 1.5
        border.color: Qt.rgba(1, 1, 1, 89 / 255)

        Rectangle {
            objectName: "battery_fill"
            x: 2
            y: 2
            height: 10
            width: battery.percent * 24 / 100
            radius: 1
            color: battery.fill_color
        }

        // The tip: rounded on the right only.
        Item {
            x: 28
            y: 3
            width: 2
            height: 6
            clip: true
            Rectangle {
                x: -1
                width: 3
                height: 6
                radius: 1
                color: Qt.rgba(1, 1, 1, 89 / 255)
            }
        }

        Loader {
            objectName: "battery_bolt"
            active: battery.charging
            x: 7.5
            y: 0.5
            width: 13
            height: 13
            sourceComponent: Component {
                IconShape {
                    width: 13
                    height: 13
                    paths: ["M13 2L4 14L11 14L10 22L19 10L12 10Z"]
                    fill_color: "#000000"
                }
            }
        }
    }
}
