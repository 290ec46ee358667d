import QtQuick

// A card of linked switches with a divider between two rows. Each entry of
// `toggles` is [label, settings window property, settings key] and may add a
// fourth item: the bool property that enables the row (the row is greyed out
// and ignores clicks while it is false).
SettingsCard {
    id: card

    required property var settings
    property var toggles: []

    Repeater {
        model: card.toggles
        delegate: Column {
            required property var modelData
            required property int index
            width: card.width

            SettingToggle {
                objectName: "toggle_row_" + modelData[2]
                settings: card.settings
                label: modelData[0]
                property_name: modelData[1]
                key: modelData[2]
                enabled: modelData.length > 3 ? card.settings[modelData[3]] === true : true
            }
            RowDivider {
                visible: index < card.toggles.length - 1
            }
        }
    }
}
