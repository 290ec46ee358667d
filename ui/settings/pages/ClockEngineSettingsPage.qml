import QtQuick
import "../../common"
import "../controls"

// The clock's display options: eight switches in three cards, each linked to
// its settings window flag; a flip saves the flag and the island's clock
// texts follow at once. Reached only from the Appearance page, and leads
// back to it.
Column {
    id: page

    required property var settings
    property real page_area_height: 0

    spacing: 16

    // A back pill: the arrow and the label centred in 154 x 32.
    Item {
        width: page.width
        height: 32

        Rectangle {
            objectName: "clock_back_button"
            width: 154
            height: 32
            radius: 16
            color: "#0AFFFFFF"
            border.width: 1
            border.color: "#14FFFFFF"

            Row {
                anchors.centerIn: parent
                height: 32
                spacing: 6

                Text {
                    height: 32
                    text: "←"
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 14
                    color: "#FFFFFF"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    height: 32
                    text: "Back to Appearance"
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 11
                    font.weight: 800
                    color: "#FFFFFF"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            PressArea {
                objectName: "clock_back_area"
                anchors.fill: parent
                name: "Back to Appearance"
                onActivated: page.settings.current_page = "appearance"
            }
        }
    }
    PageHead {
        title: "Clock Engine Settings"
        heading: "TIME & DATE STUDIO"
        heading_color: "#FF9900"
        description: "Configure how the live clock and date format display on your Notch."
    }
    SettingToggleCard {
        width: page.width
        settings: page.settings
        title: "Time Format & Display"
        toggles: [
            ["24-Hour Military Format", "clock_24h", "clock-24h"],
            ["Show Live Seconds", "clock_show_seconds", "clock-show-seconds"],
            ["Show AM/PM Indicator (12h mode only)", "clock_show_ampm", "clock-show-ampm"],
            ["Flash Separator Colon (:)", "clock_blink_colon", "clock-blink-colon"],
        ]
    }
    SettingToggleCard {
        width: page.width
        settings: page.settings
        title: "Date Format & Display"
        toggles: [
            ["Display Day of the Week (e.g. MON)", "clock_show_weekday", "clock-show-weekday"],
            ["Display Calendar Date (e.g. JUN 1)", "clock_show_date", "clock-show-date"],
        ]
    }
    SettingToggleCard {
        width: page.width
        settings: page.settings
        title: "Dashboard Widgets"
        toggles: [
            ["Enable Timer Widget", "clock_show_timer", "clock-show-timer"],
            ["Enable Stopwatch Widget", "clock_show_stopwatch", "clock-show-stopwatch"],
        ]
    }
}
