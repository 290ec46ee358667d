import QtQuick
import "../../../common"
import QtQuick.Shapes
import Lumox

// The card of clock widget `slot` in the Active Widgets row: title, size,
// and a miniature of the widget (a fixed sample time in its colour, its
// am/pm label, half its corner radius, the lock state). A click selects the
// widget for the editor; the round button removes it.
Item {
    id: card

    required property var settings
    required property int slot

    readonly property int radius_value: settings["card_radius_" + slot]
    readonly property color accent: settings["card_color_" + slot]
    readonly property bool show_ampm: settings["card_show_ampm_" + slot]
    readonly property string size_name: settings["card_size_" + slot]
    readonly property bool selected: settings.selected_widget_kind === settings.clock_widget_kind && settings.selected_widget_index === slot
    readonly property string widget_card_subtitle: "Active  \u2022  " + (size_name === "S" ? "Small"
                                                                      : size_name === "M" ? "Medium"
                                                                      : size_name === "L" ? "Large" : "Extra Large")
    readonly property string widget_card_status_text: settings.widgets_locked ? "LOCKED" : "LIVE"
    readonly property real header_height: Math.max(16, title_column.height)

    width: 160
    implicitHeight: 10 + header_height + 6 + 54 + 10

    Rectangle {
        objectName: "widget_card_frame"
        anchors.fill: parent
        radius: 12
        border.width: 1
        color: card.selected ? "#14A000FF" : "#05FFFFFF"
        border.color: card.selected ? "#B2A000FF" : "#11FFFFFF"
    }
    PressArea {
        objectName: "widget_card_area"
        anchors.fill: parent
        name: "Clock Widget " + (card.slot + 1)
        onActivated: {
            card.settings.selected_widget_kind = card.settings.clock_widget_kind
            card.settings.selected_widget_index = card.slot
            card.settings.invoke_select_clock_widget(card.slot)
        }
    }

    Column {
        id: title_column
        x: 10
        y: 10
        spacing: 1
        StudioText {
            objectName: "widget_card_title"
            text: "Clock Widget"
            font.pixelSize: 9
            font.weight: 800
            color: "#FFFFFF"
        }
        StudioText {
            objectName: "widget_card_subtitle"
            text: card.widget_card_subtitle
            font.pixelSize: 7
            color: "#59FFFFFF"
        }
    }

    Rectangle {
        objectName: "widget_card_remove"
        x: 10 + 140 - 16
        y: 10
        width: 16
        height: 16
        radius: 8
        color: "#0FFFFFFF"
        border.width: 1
        border.color: "#19FFFFFF"
        Shape {
            x: 5
            y: 5
            width: 6
            height: 6
            ShapePath {
                strokeColor: "#99FFFFFF"
                strokeWidth: 1.5
                fillColor: "transparent"
                PathMove { x: 0; y: 0 }
                PathLine { x: 6; y: 6 }
                PathMove { x: 6; y: 0 }
                PathLine { x: 0; y: 6 }
            }
        }
        PressArea {
            objectName: "widget_card_remove_area"
            anchors.fill: parent
            name: "Remove Clock Widget " + (card.slot + 1)
            onActivated: card.settings.invoke_remove_clock_at(card.slot)
        }
    }

    RoundedGradient {
        objectName: "widget_card_preview"
        x: 10
        y: 10 + card.header_height + 6
        width: 140
        height: 54
        radius: card.radius_value * 0.5
        angle: 145
        color0: "#F216161A"
        position0: 0
        color1: "#F9050508"
        position1: 1
        border_width: 1
        border_color: "#19FFFFFF"

        RoundedGradient {
            anchors.fill: parent
            radius: parent.radius
            angle: 135
            color0: "#1EFFFFFF"
            position0: 0
            color1: "#00FFFFFF"
            position1: 0.4
        }
        Item {
            x: 10
            width: 120
            height: 20
            StudioText {
                height: 20
                verticalAlignment: Text.AlignVCenter
                text: "CLOCK"
                font.pixelSize: 7
                font.weight: 950
                color: "#7FFFFFFF"
            }
            StudioText {
                objectName: "widget_card_status"
                anchors.right: parent.right
                height: 20
                verticalAlignment: Text.AlignVCenter
                text: card.widget_card_status_text
                font.pixelSize: 7
                font.weight: 950
                color: "#3FFFFFFF"
            }
        }
        Row {
            objectName: "widget_card_time_row"
            x: 10
            y: 20
            height: 28
            spacing: 2
            StudioText {
                objectName: "widget_card_time"
                height: 28
                verticalAlignment: Text.AlignBottom
                text: "12:07"
                font.pixelSize: 20
                font.weight: 760
                color: card.accent
            }
            Loader {
                objectName: "widget_card_ampm_slot"
                active: card.show_ampm
                height: 28
                sourceComponent: Item {
                    // WidgetCardAmPmLabel: its bottom 1 px above the time's.
                    width: ampm.width
                    height: 28
                    StudioText {
                        id: ampm
                        objectName: "widget_card_ampm"
                        y: -1
                        height: 28
                        verticalAlignment: Text.AlignBottom
                        text: "pm"
                        font.pixelSize: 10
                        font.weight: 760
                        color: card.accent
                    }
                }
            }
        }
    }
}
