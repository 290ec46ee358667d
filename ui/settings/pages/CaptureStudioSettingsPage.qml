import QtQuick
import "../controls"

// The capture options: a master switch and the cursor option for
// screenshots, then the recording defaults. Every switch but the master one
// is greyed out and ignores clicks while captures are off. A flip saves its
// flag; the next screenshot reads it.
Column {
    id: page

    required property var settings
    property real page_area_height: 0

    spacing: 16

    PageHead {
        title: "Capture Studio"
        heading: "CAPTURE STUDIO"
        heading_color: "#A000FF"
        description: "Control Lumox screenshots, local saves, and recording defaults."
    }
    SettingToggleCard {
        width: page.width
        settings: page.settings
        title: "Screenshot Defaults"
        toggles: [
            ["Enable Capture Studio", "capture_enabled", "capture-enabled"],
            ["Include Cursor in Screenshots", "include_cursor", "include-cursor", "capture_enabled"],
        ]
    }
    SettingToggleCard {
        width: page.width
        settings: page.settings
        title: "Recording Defaults"
        toggles: [
            ["Show Recording Indicator", "show_recording_indicator", "show-recording-indicator", "capture_enabled"],
            ["Enable Microphone", "mic_enabled", "mic-enabled", "capture_enabled"],
            ["Capture System Audio", "system_audio_enabled", "system-audio-enabled", "capture_enabled"],
        ]
    }
}
