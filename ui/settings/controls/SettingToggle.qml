import QtQuick

// A ToggleRow linked both ways to one bool property of the settings window
// state: it shows the property, and a click writes it and then raises
// bool_setting_changed with the row's key and the new state.
ToggleRow {
    id: toggle

    required property var settings
    // The settings window property shown, e.g. "tab_home_enabled".
    required property string property_name
    // The settings key sent, e.g. "tab-home".
    required property string key

    checked: settings[property_name]
    onToggled: (value) => {
        toggle.settings[toggle.property_name] = value
        toggle.settings.invoke_bool_setting_changed(toggle.key, value)
    }
}
