import QtQuick
import "../controls"

// How the collapsed island pill looks: a live preview, then the idle
// personality (auto-hide, display mode and its sub-controls), the geometry
// (shape, corner radius, width, height) and the background. Every control
// writes its settings window property and sends its key; the island follows
// through the handlers at once. Nothing here is written unless the user
// moves that control.
Column {
    id: page

    required property var settings
    property real page_area_height: 0

    spacing: 16

    PageTitle {
        objectName: "page_title"
        width: page.width
        text: "Appearance"
    }
    PageHeader {
        heading: "VISUAL STUDIO"
        heading_color: "#00E5FF"
        description: "Tune the idle pill, colors, and edge shape."
    }
    AppearancePagePreview {
        objectName: "appearance_preview"
        width: page.width
        settings: page.settings
    }

    SettingsCard {
        objectName: "personality_card"
        width: page.width
        title: "Idle Pill Personality"

        SettingToggle {
            objectName: "auto_hide_row"
            settings: page.settings
            label: "Auto hide/show"
            property_name: "auto_hide"
            key: "auto-hide"
        }
        AppearancePageSection {
            objectName: "display_mode_section"
            caption: "DISPLAY MODE"

            AppearancePageOptions {
                objectName: "display_mode_options"
                width: page.width - 60
                settings: page.settings
                columns: 3
                options: [["Date & Time", "all"], ["Custom Name", "name"], ["Date Only", "date"],
                          ["Clock Only", "clock"], ["Nothing", "none"]]
                property_name: "idle_pill_mode"
                key: "idle-pill-mode"
            }
            Loader {
                objectName: "clock_engine_loader"
                width: page.width - 60
                active: page.settings.idle_pill_mode === "all" || page.settings.idle_pill_mode === "clock"
                visible: active
                sourceComponent: ConfigureClockEngineButton { settings: page.settings }
            }
            Loader {
                objectName: "brand_name_loader"
                width: page.width - 60
                active: page.settings.idle_pill_mode === "name"
                visible: active
                sourceComponent: BrandNameField { settings: page.settings }
            }
        }
    }

    SettingsCard {
        objectName: "geometry_card"
        width: page.width
        title: "Geometry & Shape"

        AppearancePageSection {
            caption: "PILL SHAPE"

            AppearancePageOptions {
                objectName: "shape_options"
                width: page.width - 60
                settings: page.settings
                columns: 3
                options: [["Floating Pill", "floating"], ["Curved Edge", "curved"], ["Simple Notch", "edge"]]
                property_name: "pill_shape"
                key: "shape"
            }
        }
        SettingSlider {
            objectName: "corner_smoothing_slider"
            label: "Corner Smoothing"
            max: 40
            min: 0
            unit: "px"
            settings: page.settings
            property_name: "border_radius"
            key: "border-radius"
        }
        RowDivider {}
        SettingSlider {
            objectName: "idle_width_slider"
            label: "Idle Width"
            max: 400
            min: 150
            unit: "px"
            settings: page.settings
            property_name: "idle_width"
            key: "idle-width"
        }
        RowDivider {}
        SettingSlider {
            objectName: "idle_height_slider"
            label: "Idle Height"
            max: 100
            min: 20
            unit: "px"
            settings: page.settings
            property_name: "idle_height"
            key: "idle-height"
        }
    }

    SettingsCard {
        objectName: "background_card"
        width: page.width
        title: "Notch Appearance"

        AppearancePageSection {
            caption: "BACKGROUND TYPE"

            AppearancePageOptions {
                objectName: "background_options"
                width: page.width - 60
                settings: page.settings
                columns: 2
                options: [["Transparent", "transparent"], ["Solid Color", "solid"]]
                property_name: "appearance_mode"
                key: "appearance-mode"
            }
        }
        Loader {
            objectName: "opacity_row_loader"
            width: page.width
            active: page.settings.appearance_mode === "transparent"
            visible: active
            sourceComponent: TransparencyOpacityRow { settings: page.settings }
        }
    }
}
