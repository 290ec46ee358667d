import QtQuick
import "../../common"

// The three share provider buttons, 8 px apart. Each starts at its label's
// width and the width left over is shared out equally. A click raises
// drop-default-provider with the button's provider; the selected look
// follows drop_default_provider only. The buttons fade to 0.4 and ignore
// clicks while the row is not enabled.
Item {
    id: row

    required property var settings

    readonly property var providers: [
        ["LocalSend", "localsend", m0],
        ["Quick Share", "quickshare", m1],
        ["KDE Connect", "kdeconnect", m2],
    ]
    readonly property real extra: Math.max(0, (width - m0.advanceWidth - m1.advanceWidth - m2.advanceWidth - 16) / 3)

    height: 34

    // The labels' natural widths.
    TextMetrics { id: m0; font.pixelSize: 10; font.weight: 700; text: row.providers[0][0] }
    TextMetrics { id: m1; font.pixelSize: 10; font.weight: 700; text: row.providers[1][0] }
    TextMetrics { id: m2; font.pixelSize: 10; font.weight: 700; text: row.providers[2][0] }

    Row {
        spacing: 8

        Repeater {
            model: row.providers
            delegate: Rectangle {
                id: button
                required property var modelData
                readonly property bool selected: row.settings.drop_default_provider === modelData[1]
                objectName: "provider_" + modelData[1]
                width: modelData[2].advanceWidth + row.extra
                height: 34
                radius: 8
                opacity: row.enabled ? 1.0 : 0.4
                color: !selected ? "#0AFFFFFF" : (row.enabled ? "#0066FF" : "#660066FF")

                Text {
                    anchors.centerIn: parent
                    text: button.modelData[0]
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: 700
                    color: "#FFFFFF"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                PressArea {
                    objectName: "provider_area"
                    anchors.fill: parent
                    enabled: row.enabled
                    role: Accessible.RadioButton
                    choice_group: row
                    name: button.modelData[0]
                    checkable: true
                    checked: button.selected
                    ring_radius: 8
                    onActivated: row.settings.invoke_string_setting_changed("drop-default-provider", button.modelData[1])
                }
            }
        }
    }
}
