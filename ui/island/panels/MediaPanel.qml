import QtQuick
import QtQuick.Shapes
import Lumox
import ".."
import "../../common"

// The now-playing card of the media tab: cover art (or a placeholder
// picture), title, artist and player, the album line, the progress bar with
// its times, the five transport buttons and a three-line waveform strip. It
// only shows its inputs and reports presses; the island binds the inputs and
// forwards the signals. Every colour is fixed.
Item {
    id: panel
    objectName: "media_panel"

    // The island hands its state object to every component it slots in; the
    // panel reads only its inputs below, so it only keeps the handle.
    property var state: null

    property string title: ""
    property string artist: ""
    property string album: ""
    property string source_name: "Spotify"
    property string elapsed_text: ""
    property string length_text: ""
    property real progress: 0
    property bool playing: false
    property bool has_album_art: false
    property string album_art: ""  // picture address (the island's image provider)
    property bool show_waveform: true
    // The lines read the island's three paths themselves while `wave_following`:
    // a path written every 30 ms goes straight to them, not through the
    // script engine. Not following, they hold the paths they showed.
    property alias wave_source: wave_lines.path_source
    property alias wave_following: wave_lines.following

    signal seek_back_clicked()
    signal previous_clicked()
    signal play_pause_clicked()
    signal next_clicked()
    signal seek_forward_clicked()
    signal context_requested(real x, real y)

    readonly property bool wave_open: playing && show_waveform
    readonly property var standard_curve: [0.16, 1, 0.3, 1, 1, 1]
    readonly property var spring_curve: [0.34, 1.56, 0.64, 1, 1, 1]

    width: 344
    height: 186

    // --- card row: art at x 0, info column at x 128 -------------------------
    Item {
        id: card_row
        objectName: "media_card_row"
        width: 344
        height: 118

        BoxShadow {
            objectName: "media_art_shadow"
            x: 0
            y: 3 + 6
            width: 112
            height: 112
            radius: 23
            blur: 16
            color: "#59000000"
        }

        Rectangle {
            id: art_frame
            objectName: "media_art_frame"
            x: 0
            y: 3
            width: 112
            height: 112
            radius: 23
            color: "#0AFFFFFF"
            border.width: 1
            border.color: "#14FFFFFF"

            // Qt Quick has no rounded clip: the art is masked by a rounded
            // square inset by the frame's border.
            Item {
                id: art_clip
                objectName: "media_art_clip"
                width: 112
                height: 112
                layer.enabled: !Ui.software_painting
                readonly property real mask_inset: 1
                readonly property real mask_radius: 22
                layer.effect: Ui.software_painting ? null : Qt.createComponent("../effects/RoundedMask.qml")

                Loader {
                    objectName: "media_album_art_slot"
                    active: panel.has_album_art
                    sourceComponent: Image {
                        objectName: "media_album_art"
                        width: 112
                        height: 112
                        source: panel.album_art
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: false
                        cache: false
                        smooth: true
                        opacity: Ui.software_painting ? 0 : 1
                        Accessible.role: Accessible.Graphic
                    }
                }
                RoundedPicture {
                    visible: Ui.software_painting
                    x: 1
                    y: 1
                    width: 110
                    height: 110
                    radius: 22
                    source: Ui.software_painting && panel.has_album_art ? panel.album_art : ""
                }
                Loader {
                    objectName: "media_art_placeholder_slot"
                    active: !panel.has_album_art
                    sourceComponent: art_placeholder
                }
                MouseArea {
                    objectName: "media_art_touch"
                    width: 112
                    height: 112
                    acceptedButtons: Qt.RightButton
                    onPressed: mouse => panel.context_requested(mouse.x, mouse.y + 2)
                }
            }
        }

        Item {
            id: info
            objectName: "media_info_column"
            x: 128
            y: 0
            width: 216
            height: 118

            // Title block: (0, 2), 216 x 48.
            Item {
                objectName: "media_title_block"
                y: 2
                width: 216
                height: 48
                Column {
                    width: 216
                    spacing: 1
                    Text {
                        objectName: "media_title_text"
                        width: 216
                        text: panel.title === "" ? "No Media Playing" : panel.title
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: Font.ExtraBold
                        font.letterSpacing: -0.2
                        color: "#FFFFFFFF"
                        elide: Text.ElideRight
                        wrapMode: Text.NoWrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Text {
                        objectName: "media_subtitle_text"
                        width: 216
                        text: panel.artist !== "" ? panel.artist + " • " + panel.source_name
                                                  : "Connect your player (" + panel.source_name + ")"
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: "#B7FFFFFF"
                        elide: Text.ElideRight
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Loader {
                        objectName: "media_album_text_slot"
                        active: panel.album !== ""
                        width: 216
                        sourceComponent: Text {
                            objectName: "media_album_text"
                            width: 216
                            text: panel.album
                            textFormat: Text.PlainText
                            font.pixelSize: 9
                            font.weight: Font.Bold
                            color: "#60FFFFFF"
                            elide: Text.ElideRight
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
                MouseArea {
                    objectName: "media_title_touch"
                    width: 216
                    height: 48
                    acceptedButtons: Qt.RightButton
                    onPressed: mouse => panel.context_requested(mouse.x + 131, mouse.y + 4)
                }
            }

            // Progress row: between the title block (ends at 50) and the
            // control row (starts at 82), with equal gaps.
            Item {
                id: progress_row
                objectName: "media_progress_row"
                readonly property real row_height: 4 + 3 + elapsed_label.implicitHeight
                width: 216
                height: row_height
                y: 50 + (114 - 48 - 34 - row_height) / 2

                Rectangle {
                    objectName: "media_progress_track"
                    width: 216
                    height: 4
                    radius: 2
                    color: "#1EFFFFFF"
                    Rectangle {
                        objectName: "media_progress_fill"
                        width: panel.progress / 100 * 216
                        height: 4
                        radius: 2
                        color: "#FFFFFFFF"
                    }
                    Rectangle {
                        objectName: "media_progress_knob"
                        x: Math.max(0, panel.progress / 100 * 216 - 5)
                        y: -3
                        width: 10
                        height: 10
                        radius: 5
                        color: "#FFFFFFFF"
                    }
                }
                Item {
                    objectName: "media_time_row"
                    y: 7
                    width: 216
                    height: progress_row.row_height - 7
                    Text {
                        id: elapsed_label
                        objectName: "media_elapsed_text"
                        height: parent.height
                        text: panel.elapsed_text
                        textFormat: Text.PlainText
                        font.pixelSize: 9
                        font.weight: Font.DemiBold
                        color: "#7FFFFFFF"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Text {
                        objectName: "media_length_text"
                        x: 216 - width
                        height: parent.height
                        text: panel.length_text
                        textFormat: Text.PlainText
                        font.pixelSize: 9
                        font.weight: Font.DemiBold
                        color: "#7FFFFFFF"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }

            // Control row: (0, 82), 216 x 34; cells at 19, 55, 91, 143, 179.
            Item {
                objectName: "media_control_row"
                y: 82
                width: 216
                height: 34

                SmallButton {
                    objectName: "media_seek_back_button"
                    x: 19
                    paths: ["M 3 12 Q 3 15.7279 5.63604 18.364 Q 8.27208 21 12 21 Q 15.7279 21 18.364 18.364 Q 21 15.7279 21 12 Q 21 8.27208 18.364 5.63604 Q 15.7279 3 12 3 Q 8.07863 3.01475 5.25947 5.74051 L 3 8",
                            "M 3 3 L 3 8 L 8 8"]
                    stroked: true
                    label: "10"
                    name: "Back 10 Seconds"
                    onActivated: panel.seek_back_clicked()
                }
                SmallButton {
                    objectName: "media_previous_button"
                    x: 55
                    paths: ["M 18 18 L 9 12 L 18 6 Z M 8 6 L 8 18 L 6 18 L 6 6 Z"]
                    name: "Previous"
                    onActivated: panel.previous_clicked()
                }
                PressArea {
                    id: play_button
                    objectName: "media_play_button"
                    name: panel.playing ? "Pause" : "Play"
                    ring_radius: 17
                    x: 91
                    y: 0
                    width: 34
                    height: 34
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    readonly property real d: disc.width
                    onActivated: {
                        panel.playing = !panel.playing
                        panel.play_pause_clicked()
                    }

                    BoxShadow {
                        x: (34 - play_button.d) / 2
                        y: (34 - play_button.d) / 2 + 2
                        width: play_button.d
                        height: play_button.d
                        radius: play_button.d / 2
                        blur: 10
                        color: "#3F000000"
                    }
                    Rectangle {
                        id: disc
                        objectName: "media_play_disc"
                        width: play_button.containsMouse ? 38 : 34
                        height: width
                        x: (34 - width) / 2
                        y: (34 - height) / 2
                        radius: width / 2
                        color: play_button.containsMouse ? "#26FFFFFF" : "#14FFFFFF"
                        border.width: 1
                        border.color: play_button.containsMouse ? "#4CFFFFFF" : "#2DFFFFFF"
                        Behavior on width {
                            NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: panel.spring_curve }
                        }
                        Behavior on color {
                            ColorAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: panel.spring_curve }
                        }
                        Behavior on border.color {
                            ColorAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: panel.spring_curve }
                        }

                        Loader {
                            objectName: "media_play_glyph_slot"
                            active: !panel.playing
                            sourceComponent: IconShape {
                                objectName: "media_play_glyph"
                                width: play_button.containsMouse ? 15 : 13
                                height: width
                                x: (disc.width - width) / 2 + 1.5
                                y: (disc.width - height) / 2
                                paths: ["M 8 5.25 L 8 18.75 L 18.7 12 Z"]
                                fill_color: "#FFFFFFFF"
                                Behavior on width {
                                    NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: panel.spring_curve }
                                }
                            }
                        }
                        Loader {
                            objectName: "media_pause_glyph_slot"
                            active: panel.playing
                            sourceComponent: IconShape {
                                objectName: "media_pause_glyph"
                                width: play_button.containsMouse ? 14 : 12
                                height: width
                                x: (disc.width - width) / 2
                                y: (disc.width - height) / 2
                                paths: ["M 6.5 5 L 10.7 5 L 10.7 19 L 6.5 19 Z M 13.3 5 L 17.5 5 L 17.5 19 L 13.3 19 Z"]
                                fill_color: "#FFFFFFFF"
                                Behavior on width {
                                    NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: panel.spring_curve }
                                }
                            }
                        }
                    }
                }
                SmallButton {
                    objectName: "media_next_button"
                    x: 143
                    paths: ["M 6 18 L 15 12 L 6 6 Z M 16 6 L 16 18 L 18 18 L 18 6 Z"]
                    name: "Next"
                    onActivated: panel.next_clicked()
                }
                SmallButton {
                    objectName: "media_seek_forward_button"
                    x: 179
                    paths: ["M 21 12 Q 21 15.7279 18.364 18.364 Q 15.7279 21 12 21 Q 8.27208 21 5.63604 18.364 Q 3 15.7279 3 12 Q 3 8.27208 5.63604 5.63604 Q 8.27208 3 12 3 Q 15.9214 3.01475 18.7405 5.74051 L 21 8",
                            "M 21 3 L 21 8 L 16 8"]
                    stroked: true
                    label: "10"
                    name: "Forward 10 Seconds"
                    onActivated: panel.seek_forward_clicked()
                }
            }
        }
    }

    // --- waveform strip ----------------------------------------------------
    Item {
        id: wave_strip
        objectName: "media_wave_strip"
        y: 154
        width: 344
        height: panel.wave_open ? 32 : 0
        opacity: panel.wave_open ? 1 : 0
        clip: true
        Behavior on height {
            NumberAnimation { duration: 250; easing.type: Easing.Bezier; easing.bezierCurve: panel.standard_curve }
        }
        Behavior on opacity {
            NumberAnimation { duration: 200; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        }
        // The three lines in a 344 x 32 box squeezed to the strip, painted
        // as one small picture (WaveLines).
        WaveLines {
            id: wave_lines
            objectName: "media_wave_lines"
            width: 344
            height: wave_strip.height
            stroke_1: "#26FFFFFF"; width_1: 1.5
            stroke_2: "#60FFFFFF"; width_2: 2
            stroke_3: "#BFFFFFFF"; width_3: 2.5
        }
    }

    // --- pieces ------------------------------------------------------------

    // One of the four small transport buttons: an 18-px touch area at y 8
    // whose icon grows to 20 px while hovered; the seek buttons carry "10".
    component SmallButton: PressArea {
        id: button
        property var paths: []
        property bool stroked: false
        property string label: ""
        y: 8
        width: 18
        height: 18
        ring_radius: 9
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor

        IconShape {
            objectName: button.objectName + "_icon"
            width: button.containsMouse ? 20 : 18
            height: width
            x: (18 - width) / 2
            y: (18 - height) / 2
            paths: button.paths
            fill_color: button.stroked ? "transparent" : "#C6FFFFFF"
            stroke_color: button.stroked ? "#C6FFFFFF" : "transparent"
            stroke_width: button.stroked ? 1.8 : 0
            Behavior on width {
                NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: panel.spring_curve }
            }
        }
        Text {
            objectName: button.objectName + "_label"
            visible: button.label !== ""
            x: 0
            y: 0.5
            width: 18
            height: 18
            text: button.label
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.weight: Font.ExtraBold
            font.pixelSize: button.containsMouse ? 7 : 6
            color: "#D8FFFFFF"
            Behavior on font.pixelSize { NumberAnimation { duration: 150 } }
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }

    // The picture shown without cover art: a soft glow with two bubbles and
    // two dots.
    Component {
        id: art_placeholder
        Item {
            objectName: "media_art_placeholder"
            width: 112
            height: 112
            Glow { x: 0; y: 0; size: 112; centre: "#1EFFFFFF"; edge: 0.7 }
            Glow { x: 20; y: 20; size: 28; centre: "#26FFFFFF"; edge: 0.6 }
            Glow { x: 52; y: 40; size: 36; centre: "#26FFFFFF"; edge: 0.6 }
            Rectangle { x: 62; y: 44; width: 5; height: 5; radius: 2.5; color: "#D8FFFFFF" }
            Rectangle { x: 80; y: 24; width: 3; height: 3; radius: 1.5; color: "#99FFFFFF" }
        }
    }

    // A radial gradient from `centre` to transparent at `edge` of the half
    // size, then transparent. Drawn as the inscribed circle: beyond it the
    // gradient is transparent in every use here (edge < 1), so a square and a
    // circle look the same.
    component Glow: Shape {
        id: glow
        property real size: 0
        property color centre: "transparent"
        property real edge: 1
        width: size
        height: size
        // The software painter draws shapes antialiased itself; its layers lose
        // them at a scale above 1.
        layer.enabled: !Ui.software_painting
        layer.samples: 4
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: glow.size / 2
                centerY: glow.size / 2
                centerRadius: glow.size / 2
                focalX: glow.size / 2
                focalY: glow.size / 2
                GradientStop { position: 0; color: glow.centre }
                GradientStop { position: glow.edge; color: Qt.rgba(glow.centre.r, glow.centre.g, glow.centre.b, 0) }
            }
            PathAngleArc {
                moveToStart: true
                centerX: glow.size / 2
                centerY: glow.size / 2
                radiusX: glow.size / 2
                radiusY: glow.size / 2
                startAngle: 0
                sweepAngle: 360
            }
        }
    }
}
