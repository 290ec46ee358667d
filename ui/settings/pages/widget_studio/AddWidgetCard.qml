import QtQuick
import "../../../common"

// The last card of the Active Widgets row: 120 x 50, purple while the
// pointer is over it. A click asks the page to add a clock widget (the page
// runs the whole sequence: this card is gone once the fifth is added).
Item {
    id: card

    signal add_requested()

    width: 120
    height: 50

    Rectangle {
        objectName: "add_card_frame"
        anchors.fill: parent
        radius: 10
        border.width: 1
        color: area.containsMouse ? "#1EA000FF" : "#02FFFFFF"
        border.color: area.containsMouse ? "#7FA000FF" : "#0CFFFFFF"
    }
    StudioText {
        objectName: "add_card_label"
        anchors.centerIn: parent
        text: "+ Add Widget"
        font.pixelSize: 10
        font.weight: 700
        color: area.containsMouse ? "#E5A000FF" : "#4CFFFFFF"
    }
    PressArea {
        id: area
        objectName: "add_card_area"
        anchors.fill: parent
        hoverEnabled: true
        name: "Add Widget"
        onActivated: card.add_requested()
    }
}
