import QtQuick

// A SliderRow linked both ways to one int property of the settings window
// state: it shows the property, and a move writes it and then raises
// int_setting_changed with the row's key and the new value.
SliderRow {
    id: slider

    required property var settings
    // The settings window property shown, e.g. "idle_width".
    required property string property_name
    // The settings key sent, e.g. "idle-width".
    required property string key

    value: settings[property_name]
    onChanged: (v) => {
        slider.settings[slider.property_name] = v
        slider.settings.invoke_int_setting_changed(slider.key, v)
    }
}
