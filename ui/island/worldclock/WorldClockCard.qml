import QtQuick
import "../../common"

// One city of the world clock: its dial, name and zone at the left; its
// 12-hour time with AM/PM and its date at the right. A right press anywhere
// on the card reports the pointer in window coordinates.
Item {
    id: card

    property string city_name: ""
    property string city_code: ""
    property string time_text: ""
    property string ampm_text: ""
    property string date_text: ""
    property string zone_text: ""
    property int hour: 0
    property int minute: 0
    property int second: 0

    // from_keys: asked for from the keyboard or by a screen reader.
    signal context_requested(real x, real y, bool from_keys)

    // The two groups side by side need this much.
    implicitWidth: left_group.width + right_group.width
    height: 40

    // For the keyboard and screen readers the card is a button named by its
    // city and its time whose press (Space, Enter, the Menu key) opens its
    // menu.
    PressArea {
        id: touch
        objectName: "card_touch_area"
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        name: card.time_text === "" ? card.city_name
                                    : card.city_name + ", " + card.time_text + " " + card.ampm_text
        has_menu: true
        ring_radius: 6
        onPressed: mouse => {
            const at = mapToItem(null, mouse.x, mouse.y)
            card.context_requested(at.x, at.y, false)
        }
        function request_from_keys() {
            const at = mapToItem(null, width / 2, height / 2)
            card.context_requested(at.x, at.y, true)
        }
        onActivated: request_from_keys()
        onMenu_requested: request_from_keys()
    }

    Item {
        id: left_group
        width: 40 + Math.max(name_label.implicitWidth, zone_label.implicitWidth)
        height: 40
        MiniClockDial {
            hour: card.hour
            minute: card.minute
            second: card.second
        }
        Column {
            x: 40
            y: (40 - height) / 2
            width: left_group.width - 40
            spacing: 2
            Text {
                id: name_label
                width: parent.width
                text: card.city_name
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: 700
                color: "#FFFFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                id: zone_label
                width: parent.width
                text: card.zone_text
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: 500
                color: "#66FFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    Item {
        id: right_group
        x: card.width - width
        width: Math.max(time_row.implicitWidth, date_label.implicitWidth)
        height: 40
        Column {
            y: (40 - height) / 2
            width: right_group.width
            spacing: 2
            Item {
                width: right_group.width
                height: time_row.height
                // Placed by bindings, not by a Row: a positioner moves its
                // children while a frame is prepared, which asks for one more.
                Item {
                    id: time_row
                    x: parent.width - width
                    implicitWidth: time_label.implicitWidth + 3 + ampm_label.implicitWidth
                    width: implicitWidth
                    height: time_label.height
                    Text {
                        id: time_label
                        text: card.time_text
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: 700
                        color: "#FFFFFFFF"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Text {
                        id: ampm_label
                        x: time_label.width + 3
                        height: time_label.height
                        text: card.ampm_text
                        textFormat: Text.PlainText
                        verticalAlignment: Text.AlignBottom
                        font.pixelSize: 9
                        font.weight: 700
                        color: "#99FFFFFF"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
            Text {
                id: date_label
                width: right_group.width
                text: card.date_text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                font.pixelSize: 10
                font.weight: 500
                color: "#66FFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
