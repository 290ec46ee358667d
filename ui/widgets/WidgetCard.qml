import QtQuick
import Lumox

// The card of a desktop widget: a dark rounded card whose 145° gradient is
// scaled by `background_opacity`, a 1 px border, a 135° sheen, and the touch
// area over all of it (a right press asks for the menu, a left press starts
// a drag unless locked). Children are the card's content, above the touch
// area; texts take no input.
Item {
    id: card

    property real radius: 22
    property real background_opacity: 0.96
    // Alpha fractions of the two gradient stops (#16161A at 0 %, #050508 at 100 %).
    property real start_alpha: 0.82
    property real end_alpha: 0.88
    property color border_color: "#21FFFFFF"
    property color sheen_color: "#28FFFFFF"
    property real sheen_end: 0.35
    property bool locked: true
    default property alias content: content_layer.data

    signal drag_requested()
    signal menu_requested()

    // 255 × fraction × opacity, limited to 0..255 and truncated.
    function stop_alpha(fraction) {
        return Math.floor(Math.min(Math.max(255 * fraction * background_opacity, 0), 255)) / 255
    }

    RoundedGradient {
        objectName: "widget_card_background"
        anchors.fill: parent
        radius: card.radius
        angle: 145
        color0: Qt.rgba(0x16 / 255, 0x16 / 255, 0x1A / 255, card.stop_alpha(card.start_alpha))
        position0: 0
        color1: Qt.rgba(0x05 / 255, 0x05 / 255, 0x08 / 255, card.stop_alpha(card.end_alpha))
        position1: 1
        border_width: 1
        border_color: card.border_color
    }

    RoundedGradient {
        objectName: "widget_card_sheen"
        anchors.fill: parent
        radius: card.radius
        angle: 135
        color0: card.sheen_color
        position0: 0
        color1: "#00FFFFFF"
        position1: card.sheen_end
    }

    // For a screen reader a button whose press opens the widget's menu.
    MouseArea {
        objectName: "widget_touch_area"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        Accessible.role: Accessible.Button
        Accessible.name: "Widget Menu"
        Accessible.onPressAction: card.menu_requested()
        onPressed: (mouse) => {
            if (mouse.button === Qt.RightButton)
                card.menu_requested()
            else if (mouse.button === Qt.LeftButton && !card.locked)
                card.drag_requested()
        }
    }

    Item {
        id: content_layer
        anchors.fill: parent
    }
}
