import QtQuick
import "../controls"

// Who the application is, the update check and the maker's links. The page
// only shows the window's update state and raises check_for_updates and
// open_url; the check runs elsewhere and its results arrive as property
// changes, which the sidebar's update control shows as well.
Column {
    id: page

    required property var settings
    property real page_area_height: 0

    readonly property bool update_known: settings.update_available === true
    readonly property string update_status: settings.update_status !== undefined ? settings.update_status : ""
    readonly property string version: settings.app_version !== undefined ? settings.app_version : ""
    // The maker's site, with no path.
    readonly property string site: settings.site_address !== undefined ? settings.site_address : ""

    spacing: 20

    PageTitle {
        objectName: "page_title"
        width: page.width
        text: "About"
    }
    PageHeader {
        heading: "ABOUT LUMOX"
        heading_color: "#00E5FF"
        description: "Learn more about Lumox and access community links."
    }

    // Identity: logo, name, version, rights and credit.
    Column {
        width: page.width
        topPadding: 24
        bottomPadding: 24
        spacing: 12

        Item {
            width: page.width
            height: 96

            Image {
                objectName: "about_logo"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 96
                height: 96
                sourceSize: Qt.size(192, 192)
                source: "qrc:/ui/assets/icons/lumox.svg"
                fillMode: Image.Stretch
                Accessible.role: Accessible.Graphic
            }
        }
        Repeater {
            model: [
                ["Lumox", 24, 900, "#FFFFFF"],
                [page.version + " (Beta)", 13, 700, "#7FFFFFFF"],
                ["© 2026 Lumox. All rights reserved.", 11, 500, "#59FFFFFF"],
                ["Made for the top of your screen, on every desktop.", 11, 500, "#59FFFFFF"],
            ]
            delegate: Text {
                required property var modelData
                required property int index
                objectName: ["about_name", "about_version", "about_rights", "about_credit"][index]
                width: page.width
                horizontalAlignment: Text.AlignHCenter
                text: modelData[0]
                textFormat: Text.PlainText
                font.pixelSize: modelData[1]
                font.weight: modelData[2]
                color: modelData[3]
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    SettingsCard {
        width: page.width
        title: "Lumox Updates"

        AboutSettingsPageUpdateRow {
            width: page.width
            settings: page.settings
            update_known: page.update_known
            status: page.update_status
            version: page.version
        }
    }
    SettingsCard {
        width: page.width
        title: "Changelog"

        AboutSettingsPageLinkRow {
            objectName: "link_changelog"
            height: 60
            icon: "📑"
            icon_size: 16
            label: "Open Changelog"
            arrow: "→"
            arrow_size: 14
            onClicked: page.settings.invoke_open_url(page.site + "#changelog")
        }
    }
    SettingsCard {
        width: page.width
        title: "Links"

        AboutSettingsPageLinkRow {
            objectName: "link_website"
            height: 50
            icon: "🌐"
            icon_size: 15
            label: "Website"
            arrow: "↗"
            arrow_size: 12
            onClicked: page.settings.invoke_open_url(page.site)
        }
        RowDivider {}
        AboutSettingsPageLinkRow {
            objectName: "link_feedback"
            height: 50
            icon: "💬"
            icon_size: 15
            label: "Send Feedback"
            arrow: "↗"
            arrow_size: 12
            onClicked: page.settings.invoke_open_url(page.site + "/#feedback")
        }
    }
}
