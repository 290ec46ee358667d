import QtQuick
import "../controls"

// How the island presents the playing media: four switches, each linked to
// its settings window flag; a flip saves the flag and the island follows at
// once.
Column {
    id: page

    required property var settings
    property real page_area_height: 0

    spacing: 16

    PageHead {
        title: "Media Player"
        heading: "MEDIA PLAYER ENGINE"
        heading_color: "#FF5D86"
        description: "Control the media engine behavior and visibility options."
    }
    SettingToggleCard {
        width: page.width
        settings: page.settings
        title: "Engine Behavior"
        toggles: [
            ["Show Track Waveform", "media_show_waveform", "media-show-waveform"],
            ["Pill Media Waveform", "media_pill_waveform", "media-pill-waveform"],
            ["Display Source Tooltip", "media_show_source", "media-show-source"],
            ["Adaptive Accent Color", "media_adaptive_accent", "media-adaptive-accent"],
        ]
    }
}
