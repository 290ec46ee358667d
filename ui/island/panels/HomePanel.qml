import QtQuick
import Lumox
import ".."
import "../calendar"

// The home tab: the now-playing card (cover art with the source badge, title
// and artist, progress, five controls), and beside it, while the calendar is
// on, a divider and the calendar card.
Item {
    id: home

    required property var host
    readonly property var island: host.island
    readonly property bool calendar_on: island.tab_calendar_enabled
    readonly property bool playing: island.media_playing

    readonly property real card_width: calendar_on ? 340 : 688
    // The calendar card's own width (300 until the card says otherwise).
    readonly property real calendar_width: calendar_card.item && calendar_card.item.implicitWidth > 0
                                           ? calendar_card.item.implicitWidth : 300

    // Looks that follow the playing state.
    property real art_scale: playing ? 1.0 : 0.92
    Behavior on art_scale { NumberAnimation { duration: 350; easing.type: Easing.Bezier; easing.bezierCurve: [0.34, 1.56, 0.64, 1, 1, 1] } }
    readonly property real art_width: art_scale * 140 * island.media_info_opacity
    readonly property real art_height: art_scale * 140
    property real art_shadow_blur: playing ? 36 : 16
    Behavior on art_shadow_blur { NumberAnimation { duration: 350; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } }
    property color art_shadow_color: playing ? Qt.rgba(0, 0, 0, 127 / 255) : Qt.rgba(0, 0, 0, 76 / 255)
    Behavior on art_shadow_color { ColorAnimation { duration: 350; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } }
    property real art_shadow_offset_y: playing ? 8 : 4
    Behavior on art_shadow_offset_y { NumberAnimation { duration: 350; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } }
    property real glow_size: playing ? 320 : 160
    Behavior on glow_size { NumberAnimation { duration: 800; easing.type: Easing.Bezier; easing.bezierCurve: [0.16, 1, 0.3, 1, 1, 1] } }
    readonly property bool glow_lit: playing && island.media_adaptive_accent
    // The accent's own alpha is replaced: 35.7 and 22.95 out of 255, truncated.
    property color glow_color_main: Qt.rgba(island.accent_color.r, island.accent_color.g, island.accent_color.b,
                                            glow_lit ? 35 / 255 : 0)
    Behavior on glow_color_main { ColorAnimation { duration: 600; easing.type: Easing.Bezier; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] } }
    property color glow_color_side: Qt.rgba(island.accent_color.r, island.accent_color.g, island.accent_color.b,
                                            glow_lit ? 22 / 255 : 0)
    Behavior on glow_color_side { ColorAnimation { duration: 600; easing.type: Easing.Bezier; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] } }
    readonly property real glow_side_x: (calendar_on ? 240 : 414) - 1.25 * glow_size / 2

    // Row: the card; with the calendar also the divider and the calendar card.
    readonly property var row: calendar_on
        ? Ui.box(width, 0, 0, 24, "start", [{ min: card_width, max: card_width, preferred: card_width },
                                            { min: 1, max: 1, preferred: 1 },
                                            { min: calendar_width, max: calendar_width, preferred: calendar_width }])
        : Ui.box(width, 0, 0, 0, "stretch", [{ min: card_width, max: card_width, preferred: card_width }])
    // Card: the art column (140) and the text column, spacing 18.
    readonly property var card_cells: Ui.box(card_width, 0, 0, 18, "stretch",
                                             [{ min: 140, max: 140, preferred: 140 },
                                              { min: 182, preferred: 182 }])
    readonly property real text_x: card_cells[1][0]
    readonly property real text_width: card_cells[1][1]

    width: host.content_width
    height: 186

    // --- the now-playing card ---------------------------------------------
    Item {
        id: card
        objectName: "now_playing_card"
        x: home.row[0][0]
        width: home.card_width
        height: 186

        RadialGlow {
            objectName: "home_glow_main"
            x: 70 - home.glow_size / 2
            y: (186 - home.glow_size) / 2
            width: home.glow_size
            height: home.glow_size
            color: home.glow_color_main
        }
        RadialGlow {
            objectName: "home_glow_side"
            x: home.glow_side_x
            y: (186 - 0.9 * home.glow_size) / 2
            width: 1.25 * home.glow_size
            height: 0.9 * home.glow_size
            color: home.glow_color_side
        }

        Item {
            id: art_column
            objectName: "home_art_column"
            x: home.card_cells[0][0]
            y: 23
            width: 140
            height: 140

            readonly property real art_x: (140 - home.art_width) / 2
            readonly property real art_y: (140 - home.art_height) / 2

            BoxShadow {
                x: art_column.art_x
                y: art_column.art_y + home.art_shadow_offset_y
                width: home.art_width
                height: home.art_height
                radius: 24
                blur: home.art_shadow_blur
                color: home.art_shadow_color
            }
            Rectangle {
                id: art_frame
                objectName: "home_art_frame"
                x: art_column.art_x
                y: art_column.art_y
                width: home.art_width
                height: home.art_height
                radius: 24
                color: Qt.rgba(1, 1, 1, 15 / 255)

                Loader {
                    objectName: "home_artwork_slot"
                    anchors.fill: parent
                    active: home.island.has_album_art
                    sourceComponent: Component {
                        Image {
                            objectName: "home_artwork"
                            source: home.island.album_art_url
                            fillMode: Image.PreserveAspectCrop
                            smooth: true
                            Accessible.role: Accessible.Graphic
                            Accessible.name: ""
                            // The cover is clipped to the frame's rounded corners
                            // (without shaders by the picture below).
                            opacity: Ui.software_painting ? 0 : 1
                            layer.enabled: !Ui.software_painting
                            readonly property real mask_radius: 24
                            layer.effect: Ui.software_painting ? null : Qt.createComponent("../effects/RoundedMask.qml")
                        }
                    }
                }
                RoundedPicture {
                    visible: Ui.software_painting
                    anchors.fill: parent
                    radius: 24
                    source: Ui.software_painting && home.island.has_album_art ? home.island.album_art_url : ""
                }
                Loader {
                    objectName: "home_artwork_placeholder_slot"
                    anchors.fill: parent
                    active: !home.island.has_album_art
                    sourceComponent: Component {
                        Text {
                            objectName: "home_artwork_placeholder"
                            text: "♪"
                            textFormat: Text.PlainText
                            font.pixelSize: 38
                            color: Qt.rgba(1, 1, 1, 76 / 255)
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
            MouseArea {
                objectName: "home_art_previous"
                x: 0
                width: 70
                height: 140
                onClicked: home.island.invoke_media_previous()
            }
            MouseArea {
                objectName: "home_art_next"
                x: 70
                width: 70
                height: 140
                onClicked: home.island.invoke_media_next()
            }
            Loader {
                objectName: "home_source_badge_slot"
                active: home.island.media_show_source
                x: art_column.art_x + home.art_width - 24
                y: art_column.art_y + home.art_height - 24
                width: 28
                height: 28
                sourceComponent: Component {
                    Item {
                        objectName: "home_source_badge"
                        BoxShadow {
                            y: 4
                            width: 28
                            height: 28
                            radius: 14
                            blur: 12
                            color: Qt.rgba(0, 0, 0, 114 / 255)
                        }
                        Rectangle {
                            width: 28
                            height: 28
                            radius: 14
                            color: Qt.rgba(0, 0, 0, 209 / 255)
                            border.width: 2
                            border.color: Qt.rgba(0, 0, 0, 242 / 255)
                            Loader {
                                active: home.island.has_source_icon
                                x: 5
                                y: 5
                                width: 18
                                height: 18
                                sourceComponent: Component {
                                    Image {
                                        objectName: "home_source_icon"
                                        source: home.island.source_icon_url
                                        fillMode: Image.Stretch
                                        smooth: true
                                        Accessible.role: Accessible.Graphic
                                        Accessible.name: ""
                                    }
                                }
                            }
                            Loader {
                                active: !home.island.has_source_icon
                                x: 6.5
                                y: 6.5
                                width: 15
                                height: 15
                                sourceComponent: Component {
                                    Image {
                                        objectName: "home_source_fallback_icon"
                                        source: "image://icon/media.svg?tint=FFFFFF"
                                        sourceSize: Qt.size(30, 30)
                                        smooth: true
                                        Accessible.role: Accessible.Graphic
                                        Accessible.name: ""
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        // Text column: title block, progress block, controls row; spacing 9, centred.
        Item {
            id: text_column
            objectName: "home_text_column"
            x: home.text_x
            width: home.text_width
            height: 186

            readonly property real title_block_height: title.implicitHeight + 3 + artist.implicitHeight
            readonly property real progress_block_height: 5 + 5 + times.height
            readonly property var rows: Ui.box(186, 0, 0, 9, "center",
                                               [{ min: title_block_height, max: title_block_height, preferred: title_block_height },
                                                { min: progress_block_height, max: progress_block_height, preferred: progress_block_height },
                                                { min: 30, max: 30, preferred: 30 }])

            Text {
                id: title
                objectName: "home_title"
                y: text_column.rows[0][0]
                width: text_column.width
                height: implicitHeight
                text: home.island.media_title !== "" ? home.island.media_title : "No Media Playing"
                textFormat: Text.PlainText
                font.pixelSize: 19
                font.weight: Font.ExtraBold
                color: "#FFFFFF"
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                id: artist
                objectName: "home_artist"
                y: title.y + title.implicitHeight + 3
                width: text_column.width
                height: implicitHeight
                text: home.island.media_artist !== "" ? home.island.media_artist : "Connect your player"
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 140 / 255)
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Rectangle {
                id: track
                objectName: "home_progress_track"
                y: text_column.rows[1][0]
                width: text_column.width
                height: 5
                radius: 2.5
                color: Qt.rgba(1, 1, 1, 30 / 255)
                Rectangle {
                    objectName: "home_progress_fill"
                    width: home.island.media_progress * text_column.width / 100
                    height: 5
                    radius: 2.5
                    color: "#FFFFFF"
                }
            }
            Item {
                id: times
                objectName: "home_times_row"
                y: track.y + 5 + 5
                width: text_column.width
                height: Math.max(elapsed.implicitHeight, length.implicitHeight)
                readonly property var cells: Ui.box(width, 0, 0, 0, "space-between",
                                                    [{ min: elapsed.implicitWidth, max: elapsed.implicitWidth, preferred: elapsed.implicitWidth },
                                                     { min: length.implicitWidth, max: length.implicitWidth, preferred: length.implicitWidth }])
                Text {
                    id: elapsed
                    objectName: "home_elapsed"
                    x: times.cells[0][0]
                    height: times.height
                    text: home.island.media_elapsed_text
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    color: Qt.rgba(1, 1, 1, 102 / 255)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    id: length
                    objectName: "home_length"
                    x: times.cells[1][0]
                    height: times.height
                    text: home.island.media_length_text
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    color: Qt.rgba(1, 1, 1, 102 / 255)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            // Controls row: cells 18, 22, 30, 22, 18 with spacing 18 from the start.
            Item {
                id: controls
                objectName: "home_controls"
                y: text_column.rows[2][0]
                width: text_column.width
                height: 30
                readonly property var cells: Ui.box(width, 0, 0, 18, "start",
                                                    [18, 22, 30, 22, 18].map(w => ({ min: w, max: w, preferred: w, stretch: 0 })))

                MediaControl {
                    objectName: "home_seek_back"
                    name: "Back 10 Seconds"
                    x: controls.cells[0][0]
                    cell: 18
                    large: 20
                    paths: ["M3 12 Q3 15.7279 5.636 18.364 Q8.2721 21 12 21 Q15.7279 21 18.364 18.364 Q21 15.7279 21 12 Q21 8.2721 18.364 5.636 Q15.7279 3 12 3 Q8.0786 3.0148 5.2595 5.7405 L3 8",
                            "M3 3 L3 8 L8 8"]
                    stroked: true
                    label: "10"
                    onActivated: home.island.invoke_media_seek_back()
                }
                MediaControl {
                    objectName: "home_previous"
                    name: "Previous"
                    x: controls.cells[1][0]
                    cell: 22
                    large: 25
                    paths: ["M6 6 L8 6 L8 18 L6 18 Z", "M9.5 12 L18 18 L18 6 Z"]
                    onActivated: home.island.invoke_media_previous()
                }
                MediaControl {
                    objectName: "home_play_pause"
                    name: home.playing ? "Pause" : "Play"
                    x: controls.cells[2][0]
                    cell: 30
                    large: 34
                    // The play triangle while paused, the two pause bars while playing.
                    paths: home.playing ? ["M6 19 L10 19 L10 5 L6 5 Z", "M14 5 L14 19 L18 19 L18 5 Z"]
                                        : ["M8 5 L8 19 L19 12 Z"]
                    onActivated: {
                        home.island.media_playing = !home.island.media_playing
                        home.island.invoke_media_play_pause()
                    }
                }
                MediaControl {
                    objectName: "home_next"
                    name: "Next"
                    x: controls.cells[3][0]
                    cell: 22
                    large: 25
                    paths: ["M6 18 L14.5 12 L6 6 Z", "M16 6 L16 18 L18 18 L18 6 Z"]
                    onActivated: home.island.invoke_media_next()
                }
                MediaControl {
                    objectName: "home_seek_forward"
                    name: "Forward 10 Seconds"
                    x: controls.cells[4][0]
                    cell: 18
                    large: 20
                    paths: ["M21 12 Q21 15.7279 18.364 18.364 Q15.7279 21 12 21 Q8.2721 21 5.636 18.364 Q3 15.7279 3 12 Q3 8.2721 5.636 5.636 Q8.2721 3 12 3 Q15.9214 3.0148 18.7405 5.7405 L21 8",
                            "M21 3 L21 8 L16 8"]
                    stroked: true
                    label: "10"
                    onActivated: home.island.invoke_media_seek_forward()
                }
            }
        }
    }

    // --- beside the card, while the calendar is on --------------------------
    Loader {
        objectName: "home_divider_slot"
        active: home.calendar_on
        x: home.row.length > 1 ? home.row[1][0] : 0
        y: 30
        width: 1
        height: 126
        sourceComponent: Component {
            Rectangle { objectName: "home_divider"; color: Qt.rgba(1, 1, 1, 17 / 255) }
        }
    }
    Loader {
        id: calendar_card
        objectName: "calendar_card_slot"
        active: home.calendar_on
        x: home.row.length > 2 ? home.row[2][0] : 0
        width: home.calendar_width
        height: 186
        sourceComponent: Component {
            CalendarCard {
                readonly property var island: home.island
                strip_days: island.calendar_strip_days
                day_events: island.calendar_day_events
                connected: island.calendar_connected
                has_feed: island.calendar_has_feed
                connecting: island.calendar_connecting
                status_text: island.calendar_status
                month_grid: island.calendar_month_grid
                picker_month: island.calendar_picker_month
                picker_year: island.calendar_picker_year
                picker_years: island.calendar_picker_years
                picker_view: island.calendar_picker_view
                selected_date_text: island.calendar_selected_date_text
                picker_open: island.calendar_picker_open
                strip_offset: island.calendar_strip_offset
                month_text: island.calendar_month_text
                year_text: island.calendar_year_text
                month_names: home.host.calendar_month_names
                // The picker shows and switches these itself; the island keeps them.
                onPicker_viewChanged: {
                    if (picker_view === island.calendar_picker_view)
                        return
                    island.calendar_picker_view = picker_view
                    picker_view = Qt.binding(() => island.calendar_picker_view)
                }
                onPicker_monthChanged: {
                    if (picker_month === island.calendar_picker_month)
                        return
                    island.calendar_picker_month = picker_month
                    picker_month = Qt.binding(() => island.calendar_picker_month)
                }
                onPicker_yearChanged: {
                    if (picker_year === island.calendar_picker_year)
                        return
                    island.calendar_picker_year = picker_year
                    picker_year = Qt.binding(() => island.calendar_picker_year)
                }
                onHeader_clicked: island.invoke_calendar_date_clicked()
                onStrip_day_clicked: index => island.invoke_calendar_strip_scrolled(index)
                onPicker_dismissed: island.invoke_calendar_picker_dismissed()
                onPicker_month_changed: (month, year) => island.invoke_calendar_month_selected(month, year)
                onPicker_date_picked: (day, month, year) => island.invoke_calendar_date_picked(day, month, year)
                onSign_in_clicked: island.invoke_connect_calendar()
            }
        }
    }
}
