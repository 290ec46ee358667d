import QtQuick

// Twelve bars that breathe while media plays, each on its own phase and
// period. The fastest bar (1 s period) grows at most 34 px a second, so a
// step every 33 ms (every second frame of a 60 Hz screen) moves no edge by
// much more than a pixel: the motion looks as it does at 60 frames a
// second, for half the frames (the window redraws only when a step comes).
Item {
    id: wave
    required property var island
    required property real w
    required property real h
    property real t: 0

    objectName: "pill_waveform"
    x: 0
    y: (h - 18) / 2
    width: w
    height: 18

    Timer {
        interval: 33
        repeat: true
        running: true
        triggeredOnStart: true
        onTriggered: wave.t = Date.now() % 1e9
    }

    Row {
        spacing: 2
        x: (wave.w - width) / 2
        height: 18
        Repeater {
            model: wave.island.wave_bar_heights.length
            Rectangle {
                required property int index
                readonly property real phase: wave.island.wave_bar_delays[index]
                readonly property real period: wave.island.wave_bar_periods[index]
                objectName: "wave_bar_" + index
                width: 2
                height: 7.2 + 10.8 * (0.5 - 0.5 * Math.cos(2 * Math.PI * (wave.t - phase) / period))
                y: (18 - height) / 2
                radius: 1
                color: "#FFFFFF"
            }
        }
    }
}
