import QtQuick

// A ToggleRow linked both ways to one bool property of the settings window
// state: it shows the property, and a click writes it and then raises
// bool_setting_changed with the row's key and the new state. A switch that
// has no property of its own is one of the window's `switches`, by the same
// name.
ToggleRow {
    id: toggle

    required property var settings
    // The settings window property shown, e.g. "tab_home_enabled".
    required property string property_name
    // The settings key sent, e.g. "tab-home".
    required property string key
    // What holds the property: the window, or its switches (asked by their
    // keys: reading a name the map lacks would add it).
    readonly property var holder: settings.switches && settings.switches.keys().indexOf(property_name) >= 0
                                  ? settings.switches : settings

    checked: holder[property_name]
    onToggled: (value) => {
        toggle.holder[toggle.property_name] = value
        toggle.settings.invoke_bool_setting_changed(toggle.key, value)
    }
}
