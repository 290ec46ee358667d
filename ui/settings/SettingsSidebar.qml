import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import "../common"

// The settings window's left column: the search field, the page list in
// three captioned sections and the update footer. An entry click shows its
// page; the entry of the shown page is highlighted.
Rectangle {
    id: sidebar

    required property var settings

    width: 240
    color: "#050505"
    border.width: 1
    border.color: "#0CFFFFFF"

    readonly property var sections: [
        { caption: "APPEARANCE", entries: [
            { label: "General", page: "appearance", icon: "general" },
            { label: "Tab Visibility", page: "tabs", icon: "tabs" },
            { label: "Sounds", page: "sounds", icon: "sounds" } ] },
        { caption: "PANELS", entries: [
            { label: "Media Player", page: "media", icon: "media" },
            { label: "Live Calendar", page: "calendar", icon: "calendar" },
            { label: "Shelf & Share", page: "shelf", icon: "shelf" },
            { label: "Desktop Widgets", page: "widgets", icon: "widgets" } ] },
        { caption: "TOOLS", entries: [
            { label: "Keyboard Shortcuts", page: "shortcuts", icon: "shortcuts" },
            { label: "Intelligence & Alerts", page: "intelligence", icon: "alerts" },
            { label: "About", page: "system", icon: "" } ] },
    ]

    function focus_search() { search_field.take_keyboard() }

    SettingsSearchField {
        id: search_field
        objectName: "search_field"
        x: 16
        y: 24
        settings: sidebar.settings
    }

    ScrollView {
        id: list
        objectName: "sidebar_list"
        y: 88
        width: 240
        height: Math.max(50, sidebar.height - 136)
        clip: true
        contentWidth: availableWidth
        contentHeight: Math.max(availableHeight, 522)

        Column {
            width: list.availableWidth
            topPadding: 8
            bottomPadding: 8
            spacing: 20

            Repeater {
                model: sidebar.sections
                delegate: Column {
                    id: section
                    required property var modelData
                    x: 12
                    width: list.availableWidth - 24
                    spacing: 2

                    Text {
                        width: section.width
                        height: 22
                        text: section.modelData.caption
                        textFormat: Text.PlainText
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 9
                        font.weight: 900
                        font.letterSpacing: 2
                        color: "#59FFFFFF"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Repeater {
                        model: section.modelData.entries
                        delegate: SidebarEntry {
                            required property var modelData
                            objectName: "sidebar_entry_" + modelData.page
                            width: section.width
                            label: modelData.label
                            icon: modelData.icon
                            active: sidebar.settings.current_page === modelData.page
                            onClicked: sidebar.settings.current_page = modelData.page
                        }
                    }
                }
            }
        }
    }

    // The update footer: logo, running version, update button.
    Item {
        objectName: "sidebar_footer"
        y: sidebar.height - 48
        width: 240
        height: 48

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: 1
            border.color: "#0FFFFFFF"
        }
        Image {
            x: 16
            y: 15
            width: 18
            height: 18
            source: "qrc:/ui/assets/icons/lumox.svg"
            sourceSize: Qt.size(36, 36)
            fillMode: Image.PreserveAspectFit
            Accessible.role: Accessible.Graphic
        }
        Text {
            x: 44
            width: 47
            height: 48
            text: sidebar.settings.app_version
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            // 11.5 px, to the nearest whole pixel the font takes.
            font.pixelSize: 12
            font.weight: 600
            color: "#4CFFFFFF"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Rectangle {
            id: update_button
            objectName: "update_button"
            x: 101
            y: 11
            width: 125
            height: 26
            radius: 13
            border.width: 1
            color: update_area.containsMouse ? "#14FFFFFF" : "#0AFFFFFF"
            border.color: update_area.containsMouse ? "#26FFFFFF" : "#14FFFFFF"
            Behavior on color { ColorAnimation { duration: 150 } }
            Behavior on border.color { ColorAnimation { duration: 150 } }

            Text {
                id: update_label
                objectName: "update_label"
                anchors.centerIn: parent
                text: sidebar.settings.update_available ? "Download update"
                    : sidebar.settings.update_status === "Checking..." ? "Checking..."
                    : sidebar.settings.update_status === "Up to date!" ? "Up to date"
                    : "Check for updates"
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: 700
                color: update_area.containsMouse ? "#FFFFFF" : "#B2FFFFFF"
                Behavior on color { ColorAnimation { duration: 150 } }
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            PressArea {
                id: update_area
                objectName: "update_area"
                anchors.fill: parent
                name: update_label.text
                ring_radius: 13
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onActivated: sidebar.settings.invoke_check_for_updates()
            }
        }
    }
}
