import QtQuick
import "../controls"

// The island's file shelf and the sharing of dropped files: the shelf's
// switches and size, then the default share provider. While the shelf is off
// every control but its master switch is greyed out and ignores input. A
// provider button only asks for its provider: the highlight moves when the
// handler (or the island's provider cycle) sets drop_default_provider.
Column {
    id: page

    required property var settings
    property real page_area_height: 0

    readonly property bool shelf_on: settings.drop_enabled === true

    spacing: 16

    PageHead {
        title: "File Drop"
        heading: "FILE SHELF"
        heading_color: "#6EE7F9"
        description: "Drop files onto the notch for quick access and sharing."
    }
    SettingsCard {
        width: page.width
        title: "Shelf Settings"

        SettingToggle {
            objectName: "toggle_row_drop-enabled"
            settings: page.settings
            label: "Enable File Drop Shelf"
            property_name: "drop_enabled"
            key: "drop-enabled"
        }
        RowDivider {}
        SettingToggle {
            objectName: "toggle_row_drop-auto-expand"
            settings: page.settings
            label: "Auto-Expand Notch on File Drop"
            property_name: "drop_auto_expand"
            key: "drop-auto-expand"
            enabled: page.shelf_on
        }
        RowDivider {}
        SettingToggle {
            objectName: "toggle_row_drop-open-after-drop"
            settings: page.settings
            label: "Open/Reveal File after Drop"
            property_name: "drop_open_after_drop"
            key: "drop-open-after-drop"
            enabled: page.shelf_on
        }
        RowDivider {}
        SettingSlider {
            objectName: "slider_row_drop-keep-max"
            label: "Max Files in Drop Shelf"
            min: 5
            max: 30
            enabled: page.shelf_on
            settings: page.settings
            property_name: "drop_keep_max"
            key: "drop-keep-max"
        }
    }
    SettingsCard {
        width: page.width
        title: "Sharing Integration"

        Column {
            width: page.width
            topPadding: 14
            bottomPadding: 16
            leftPadding: 30
            rightPadding: 30
            spacing: 10

            Text {
                width: page.width - 60
                text: "DEFAULT SHARING PROVIDER"
                textFormat: Text.PlainText
                font.pixelSize: 9
                font.weight: 850
                font.letterSpacing: 1.2
                color: "#59FFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            ShelfShareSettingsPageProviderRow {
                width: page.width - 60
                settings: page.settings
                enabled: page.shelf_on
            }
        }
    }
}
