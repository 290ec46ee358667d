import QtQuick
import "../../common"
import "../controls"

// Live Calendar: the Google Calendar connection (state, Connect and
// Disconnect), the connected account's calendars while there is one, and the
// address of the .ics file used without an account. Everything shown comes
// from the settings window's properties; the page only raises callbacks.
Column {
    id: page
    required property var settings
    property real page_area_height: 0
    spacing: 16

    readonly property bool connected: page.settings ? page.settings.calendar_connected : false
    readonly property bool connecting: page.settings ? page.settings.calendar_connecting : false
    readonly property string account: page.settings ? page.settings.calendar_account : ""
    readonly property string status_line: page.settings ? page.settings.calendar_status : ""
    readonly property var standard_curve: [0.42, 0, 0.58, 1, 1, 1]

    PageTitle { objectName: "page_title"; width: page.width; text: "Live Calendar" }

    PageHeader {
        heading: "CALENDAR ENGINE"
        heading_color: "#FFD166"
        description: "Connect Google Calendar to see upcoming events in your notch."
    }

    Item {
        width: page.width
        height: 12
        // Readers hear each new status of the account and of the calendar
        // address (here, out of the column's layout).
        Announcer {
            objectName: "calendar_status_announcer"
            message: page.status_line
        }
        Announcer {
            objectName: "calendar_source_announcer"
            message: page.settings ? page.settings.calendar_source_status : ""
        }
    }

    SettingsCard {
        id: status_card
        objectName: "calendar_status_card"
        width: page.width
        title: "Google Calendar"

        Item {
            id: status_row
            width: status_card.width
            height: Math.max(text_column.implicitHeight, 32) + 32

            Column {
                id: text_column
                x: 30
                y: 16 + (status_row.height - 32 - implicitHeight) / 2
                width: status_row.width - 60 - buttons.width - 8
                spacing: 4

                Row {
                    spacing: 8
                    Rectangle {
                        objectName: "calendar_status_dot"
                        width: 8; height: 8; radius: 4
                        anchors.verticalCenter: parent.verticalCenter
                        color: page.connected ? "#00FF88" : "#33FFFFFF"
                        Behavior on color {
                            ColorAnimation { duration: 300; easing.type: Easing.Bezier; easing.bezierCurve: page.standard_curve }
                        }
                    }
                    Text {
                        objectName: "calendar_status_title"
                        text: page.connected ? (page.account !== "" ? page.account : "Google Calendar") : "Not connected"
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: 700
                        color: page.connected ? "#FFFFFF" : "#7FFFFFFF"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                Text {
                    objectName: "calendar_status_hint"
                    width: text_column.width
                    text: page.status_line !== "" ? page.status_line
                          : (page.connected ? "Events are syncing automatically."
                                            : "Sign in once and Lumox will fetch events automatically.")
                    textFormat: Text.PlainText
                    wrapMode: Text.NoWrap
                    maximumLineCount: 1
                    font.pixelSize: 11
                    font.weight: 400
                    color: page.status_line === "" ? "#72FFFFFF" : (page.connected ? "#00FF88" : "#FF6B6B")
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            Row {
                id: buttons
                anchors.right: parent.right
                anchors.rightMargin: 30
                y: 16
                spacing: 8

                Rectangle {
                    id: connect_button
                    objectName: "calendar_connect_button"
                    width: page.connected ? 0 : 130
                    height: 32
                    radius: 16
                    clip: true
                    color: page.connecting ? "#660066FF" : "#0066FF"
                    opacity: page.connecting ? 0.7 : 1.0
                    Behavior on width {
                        NumberAnimation { duration: 220; easing.type: Easing.Bezier; easing.bezierCurve: page.standard_curve }
                    }
                    Text {
                        objectName: "calendar_connect_caption"
                        anchors.centerIn: parent
                        text: page.connecting ? "Connecting\u2026" : "Connect Google"
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: 700
                        color: "#FFFFFF"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        // Folded away while connected: nothing to announce.
                        Accessible.ignored: connect_button.width <= 0
                    }
                    PressArea {
                        objectName: "calendar_connect_area"
                        anchors.fill: parent
                        enabled: !page.connecting && !page.connected
                        name: page.connecting ? "Connecting\u2026" : "Connect Google"
                        ring_radius: 16
                        onActivated: page.settings.invoke_connect_calendar()
                    }
                }

                Rectangle {
                    id: disconnect_button
                    objectName: "calendar_disconnect_button"
                    width: page.connected ? 90 : 0
                    height: 32
                    radius: 16
                    clip: true
                    color: "#1EFF453A"
                    border.width: width > 0 ? 1 : 0
                    border.color: "#3FFF453A"
                    Behavior on width {
                        NumberAnimation { duration: 220; easing.type: Easing.Bezier; easing.bezierCurve: page.standard_curve }
                    }
                    Text {
                        objectName: "calendar_disconnect_caption"
                        anchors.centerIn: parent
                        text: "Disconnect"
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: 700
                        color: "#FF453A"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        Accessible.ignored: disconnect_button.width <= 0
                    }
                    PressArea {
                        objectName: "calendar_disconnect_area"
                        anchors.fill: parent
                        enabled: page.connected
                        name: "Disconnect"
                        ring_radius: 16
                        onActivated: page.settings.invoke_disconnect_calendar()
                    }
                }
            }
        }
    }

    Loader {
        objectName: "calendar_list_loader"
        width: page.width
        active: page.connected
        visible: active
        sourceComponent: LiveCalendarPageList { settings: page.settings; width: page.width }
    }

    SettingsCard {
        id: fallback_card
        width: page.width
        title: "Advanced Fallback (.ics)"

        Column {
            x: 30
            width: fallback_card.width - 60
            topPadding: 16
            bottomPadding: 16
            spacing: 8

            Text {
                text: "SOURCE URL"
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: 800
                font.letterSpacing: 1
                color: "#66FFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Rectangle {
                width: parent.width
                height: 36
                radius: 18
                color: "#07FFFFFF"
                border.width: 1
                border.color: "#0FFFFFFF"

                TextInput {
                    id: address_field
                    objectName: "calendar_url_field"
                    x: 14
                    width: parent.width - 28
                    height: 36
                    verticalAlignment: TextInput.AlignVCenter
                    clip: true
                    font.pixelSize: 12
                    color: "#FFFFFF"
                    selectByMouse: true
                    text: page.settings ? page.settings.media_calendar_url : ""
                    onTextEdited: page.settings.media_calendar_url = text
                    // Return and leaving the field both save the address.
                    onEditingFinished: page.settings.invoke_string_setting_changed("media-calendar-url", text)
                    activeFocusOnTab: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: "SOURCE URL"
                    Accessible.description: text
                }
            }
            Text {
                objectName: "calendar_source_status"
                width: parent.width
                visible: text !== ""
                text: page.settings ? page.settings.calendar_source_status : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 11
                font.weight: 600
                color: page.settings && page.settings.calendar_source_failed ? "#FF6B6B" : "#9FFFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                text: "Used only when Google Calendar is not connected."
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: 400
                color: "#66FFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
