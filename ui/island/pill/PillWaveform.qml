import QtQuick
import Lumox

// Twelve bars that breathe while media plays, each on its own phase and
// period, centred in the pill. They are drawn in a small window of their own
// over the pill (PillWaveBars), so that their steps leave the rest of the
// island undrawn.
Item {
    id: wave
    required property var island
    required property real w
    required property real h

    objectName: "pill_waveform"
    x: 0
    y: (h - 18) / 2
    width: w
    height: 18

    PillWaveBars {
        objectName: "pill_wave_bars"
        // 12 bars of 2 with gaps of 2.
        width: wave.island.wave_bar_heights.length * 4 - 2
        height: 18
        x: (wave.w - width) / 2
        fill_color: wave.island.pill_fill
        bar_phases: wave.island.wave_bar_delays
        bar_periods: wave.island.wave_bar_periods
    }
}
