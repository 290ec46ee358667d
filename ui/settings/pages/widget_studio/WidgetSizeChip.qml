import QtQuick
import "../../../common"

// One size chip of the toolbar: 28 x 28, purple while it names the edited
// widget's size. A click gives the edited widget that size.
Item {
    id: chip

    required property var settings
    required property string chip_size_name
    readonly property bool chosen: settings.widget_size === chip_size_name

    width: 28
    height: 28

    Rectangle {
        objectName: "size_chip_background"
        anchors.fill: parent
        radius: 6
        color: chip.chosen ? "#A000FF" : "#0AFFFFFF"
    }
    StudioText {
        anchors.centerIn: parent
        text: chip.chip_size_name
        font.pixelSize: 10
        font.weight: 800
        color: "#FFFFFF"
    }
    PressArea {
        objectName: "size_chip_area"
        anchors.fill: parent
        role: Accessible.RadioButton
        choice_group: chip.parent
        name: "Size " + chip.chip_size_name
        checkable: true
        checked: chip.chosen
        onActivated: {
            chip.settings.widget_size = chip.chip_size_name
            chip.settings.invoke_string_setting_changed("widgets-size-select", chip.chip_size_name)
        }
    }
}
