import QtQuick

// A block of option buttons in `columns` columns, 8 px apart both ways. Each
// column starts at its widest label and the width left over is shared
// equally, so no label is ever cut and a wide window grows every column
// alike. A last row with fewer buttons leaves its cells empty. The arrow
// keys on a button pick the option before or after it (round the end) and
// move the focus there.
Item {
    id: block

    required property var settings
    property var options: []          // [[label, value], ...] in reading order
    property int columns: 1
    property string property_name: ""
    property string key: ""

    readonly property int rows: Math.ceil(options.length / columns)
    // The widest label of each column, filled from the buttons as they measure.
    property var natural_widths: []
    readonly property var column_widths: {
        let sum = 0
        const nat = []
        for (let c = 0; c < columns; ++c) {
            nat.push(natural_widths[c] || 0)
            sum += nat[c]
        }
        const share = Math.max(width - 8 * (columns - 1) - sum, 0) / columns
        return nat.map(n => n + share)
    }
    function column_x(c) {
        let x = 0
        for (let i = 0; i < c; ++i)
            x += column_widths[i] + 8
        return x
    }
    function measure() {
        const widths = []
        for (let i = 0; i < repeater.count; ++i) {
            const item = repeater.itemAt(i)
            if (!item)
                continue
            const c = i % columns
            widths[c] = Math.max(widths[c] || 0, item.natural_width)
        }
        natural_widths = widths
    }

    function pick_at(i) {
        const n = repeater.count
        const item = repeater.itemAt(((i % n) + n) % n)
        if (!item)
            return
        item.pick()
        item.take_focus()
    }

    implicitHeight: rows * 34 + Math.max(rows - 1, 0) * 8
    height: implicitHeight

    Repeater {
        id: repeater
        model: block.options
        delegate: OptionButton {
            required property var modelData
            required property int index
            objectName: "option_" + modelData[1]
            settings: block.settings
            label: modelData[0]
            value: modelData[1]
            property_name: block.property_name
            key: block.key
            x: block.column_x(index % block.columns)
            y: Math.floor(index / block.columns) * 42
            width: block.column_widths[index % block.columns] || 0
            onNatural_widthChanged: block.measure()
            onStep_requested: by => block.pick_at(index + by)
        }
        onItemAdded: block.measure()
    }
}
