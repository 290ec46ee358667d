import QtQuick
import "../controls"
import "../controls/slider_numbers.js" as Numbers

// The background opacity of a transparent pill, in percent of the settings
// window's fraction. A drag writes the fraction first (the preview follows at
// once) and then sends the percent.
SliderRow {
    id: row

    required property var settings

    label: "Transparency Opacity"
    max: 100
    min: 10
    unit: "%"
    value: Numbers.round_away(settings.appearance_opacity * 100)
    onChanged: (v) => {
        row.settings.appearance_opacity = v / 100
        row.settings.invoke_int_setting_changed("appearance-opacity", v)
    }
}
