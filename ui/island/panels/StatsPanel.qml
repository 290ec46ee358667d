import QtQuick
import Lumox

// The stats tab: CPU, memory and GPU cards side by side. The core writes the
// values and history shapes once a second; the panel only draws them (the
// graphs read the island's history paths themselves: passed through QML,
// each second made script strings of six paths for the engine to collect).
// A GPU that cannot be measured shows "N/A" and no history.
Item {
    id: stats

    required property var host
    readonly property var island: host.island
    readonly property bool gpu_measured: island.gpu_percent >= 0

    // Card row: padding 4 top and bottom, spacing 12; each card starts at its
    // preferred width and the rest is shared equally. Each card's edges lie
    // on whole pixels: the software painter leaves what lies under an opaque
    // item (a graph on an opaque pill) undrawn only where the item covers
    // whole pixels, and a graph at a fraction of a pixel had its card and
    // the pill drawn again beneath it each second, in columns one pixel wide
    // and as tall as the graph.
    readonly property var cells: Ui.box(width, 0, 0, 12, "stretch",
                                        [cpu, memory, gpu].map(c => ({ min: c.preferred_width, preferred: c.preferred_width })))
        .map(([x, w]) => [Math.round(x), Math.round(x + w) - Math.round(x)])

    width: host.content_width
    height: 186

    StatCard {
        id: cpu
        objectName: "stats_cpu"
        x: stats.cells[0][0]
        y: 4
        width: stats.cells[0][1]
        height: 178
        label: "CPU"
        backdrop: stats.host.pill_fill
        tint: "#30B0FF"
        icon_file: "chip.svg"
        value_text: Ui.percent_text(stats.island.cpu_percent)
        history_source: stats.island
        meter: "cpu"
    }
    StatCard {
        id: memory
        objectName: "stats_memory"
        x: stats.cells[1][0]
        y: 4
        width: stats.cells[1][1]
        height: 178
        label: "Memory"
        backdrop: stats.host.pill_fill
        tint: "#30D158"
        icon_file: "memory.svg"
        value_text: Ui.percent_text(stats.island.memory_percent)
        history_source: stats.island
        meter: "memory"
    }
    StatCard {
        id: gpu
        objectName: "stats_gpu"
        x: stats.cells[2][0]
        y: 4
        width: stats.cells[2][1]
        height: 178
        label: "GPU"
        backdrop: stats.host.pill_fill
        tint: "#BF5AF2"
        icon_file: "monitor.svg"
        value_text: stats.gpu_measured ? Ui.percent_text(stats.island.gpu_percent) : "N/A"
        history_source: stats.island
        meter: stats.gpu_measured ? "gpu" : ""
    }
}
