import QtQuick
import Lumox
import "../../island/pill"

// The live preview card: the idle pill drawn one to one as the settings
// window's appearance properties describe it (shape, size, radius, fill and
// the idle texts of the display mode). Everything is a binding, so each
// slider step redraws it at once; it reacts to no pointer input.
Item {
    id: card

    required property var settings
    readonly property var s: settings

    readonly property real preview_pill_x: (width - s.idle_width) / 2
    readonly property real preview_pill_y: s.pill_shape === "floating" ? 12 : 0
    // A negative height would give a negative radius: none instead.
    readonly property real preview_bottom_radius: Math.max(Math.min(s.border_radius, s.idle_height / 2), 0)
    readonly property real preview_top_radius: s.pill_shape === "floating" ? preview_bottom_radius : 0
    readonly property int preview_alpha: s.appearance_mode === "solid" ? 255
        : isNaN(s.appearance_opacity) ? 0
        : Math.floor(Math.min(Math.max(s.appearance_opacity * 255, 0), 255))
    readonly property color preview_fill: Qt.rgba(10 / 255, 10 / 255, 10 / 255, preview_alpha / 255)

    implicitHeight: 120
    height: 120

    RoundedGradient {
        anchors.fill: parent
        radius: 16
        angle: 135
        color0: "#0F172A"
        position0: 0
        color_mid: "#1E1B4B"
        position_mid: 0.5
        color1: "#311042"
        position1: 1
        border_width: 1
        border_color: "#14FFFFFF"
    }

    // The card's clip. Rectangular: the pill stays inside the rounded corners
    // for every size the sliders give (at most 400 px of a card at least
    // 700 px wide), and the highlight line is inset past the corner curves.
    Item {
        id: card_clip
        anchors.fill: parent
        clip: true

        Rectangle {
            objectName: "preview_highlight"
            x: 12
            width: Math.max(card.width - 24, 0)
            height: 1
            color: "#33FFFFFF"
        }
        Text {
            objectName: "preview_caption"
            x: (card.width - width) / 2
            y: 96
            text: "LIVE RESTING PREVIEW"
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: 900
            font.letterSpacing: 1.5
            color: "#33FFFFFF"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        // Square top corners: a rounded rectangle reaching above the pill by
        // its radius, cut by the pill's own box (one radius per rectangle in
        // Qt Quick 6.4).
        Item {
            id: pill
            objectName: "preview_pill"
            x: card.preview_pill_x
            y: card.preview_pill_y
            width: card.s.idle_width
            height: card.s.idle_height
            clip: card.preview_top_radius < card.preview_bottom_radius
            readonly property real top_radius: card.preview_top_radius
            readonly property real bottom_radius: card.preview_bottom_radius

            Rectangle {
                objectName: "preview_pill_background"
                readonly property real extend: card.preview_bottom_radius - card.preview_top_radius
                y: -extend
                width: pill.width
                height: pill.height + extend
                radius: card.preview_bottom_radius
                color: card.preview_fill
                border.width: 1
                border.color: "#14FFFFFF"
            }

            // The pill's clip: texts wider than the pill end at its edge.
            Item {
                id: pill_clip
                anchors.fill: parent
                clip: true

                Loader {
                    objectName: "preview_date_loader"
                    active: card.s.idle_pill_mode === "all"
                    // As on the pill: the date gives way to the time.
                    sourceComponent: IdleDate {
                        objectName: "preview_date_text"
                        whole: card.s.preview_date_text
                        room: (preview_time.item ? preview_time.item.x : pill.width) - 8 - x
                        x: 22
                        y: (pill.height - height) / 2
                    }
                }
                Loader {
                    id: preview_time
                    objectName: "preview_time_loader"
                    active: card.s.idle_pill_mode === "all"
                    sourceComponent: Text {
                        objectName: "preview_time_text"
                        x: pill.width - width - 22
                        y: (pill.height - height) / 2
                        text: card.s.preview_time_text
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: 800
                        color: "#BFFFFFFF"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                Loader {
                    objectName: "preview_idle_loader"
                    active: card.s.idle_pill_mode !== "all" && card.s.idle_pill_mode !== "none"
                    sourceComponent: Text {
                        objectName: "preview_idle_text"
                        readonly property string mode: card.s.idle_pill_mode
                        text: mode === "name" ? (card.s.idle_custom_name !== "" ? card.s.idle_custom_name : "LUMOX")
                            : mode === "date" ? card.s.preview_date_text
                            : mode === "clock" ? card.s.preview_time_text
                            : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.NoWrap
                        x: implicitWidth > pill.width ? 0 : (pill.width - implicitWidth) / 2
                        width: implicitWidth
                        height: pill.height
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 13
                        font.weight: 900
                        font.letterSpacing: 0.5
                        color: "#FFFFFF"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }

        // The curved shape's concave corners, joining the pill to the top edge.
        Loader {
            objectName: "preview_corners_loader"
            active: card.s.pill_shape === "curved"
            sourceComponent: Item {
                CurvedCorner {
                    objectName: "preview_left_corner_fill"
                    x: card.preview_pill_x - 11; y: 1
                    side: "left"; fill_color: card.preview_fill
                }
                CurvedCorner {
                    objectName: "preview_left_corner_edge"
                    x: card.preview_pill_x - 11; y: 1
                    side: "left"; line: true
                }
                CurvedCorner {
                    objectName: "preview_right_corner_fill"
                    x: card.preview_pill_x + card.s.idle_width - 1; y: 1
                    side: "right"; fill_color: card.preview_fill
                }
                CurvedCorner {
                    objectName: "preview_right_corner_edge"
                    x: card.preview_pill_x + card.s.idle_width - 1; y: 1
                    side: "right"; line: true
                }
            }
        }
    }
}
