import QtQuick
import "../../common"

// One on/off chip of the alert monitors: a capsule with a round indicator
// and a label. It shows `selected` and raises `clicked`; it never changes
// `selected` itself (the page flips the linked settings flag).
Item {
    id: chip

    property string label: ""
    property bool selected: false

    signal clicked()

    implicitWidth: 14 + 16 + 10 + label_text.implicitWidth + 14
    implicitHeight: 38
    height: 38

    Rectangle {
        objectName: "chip_capsule"
        anchors.fill: parent
        radius: 19
        border.width: 1
        color: chip.selected ? "#1400FF88" : "#05FFFFFF"
        border.color: chip.selected ? "#3300FF88" : "#0CFFFFFF"
    }
    Rectangle {
        objectName: "chip_indicator"
        x: 14
        y: 11
        width: 16
        height: 16
        radius: 8
        color: chip.selected ? "#00FF88" : "transparent"
        border.color: chip.selected ? "#00FF88" : "#33FFFFFF"
        border.width: chip.selected ? 0 : 1.5

        Loader {
            objectName: "chip_marker"
            x: 5
            y: 5
            active: chip.selected
            sourceComponent: AlertChipMarker {}
        }
    }
    Text {
        id: label_text
        objectName: "chip_label"
        x: 40
        height: 38
        text: chip.label
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 11
        font.weight: 600
        color: chip.selected ? "#FFFFFF" : "#99FFFFFF"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    PressArea {
        objectName: "chip_area"
        anchors.fill: parent
        role: Accessible.CheckBox
        name: chip.label
        checkable: true
        checked: chip.selected
        onActivated: chip.clicked()
    }
}
