import QtQuick
import QtQuick.Shapes

// A small upright battery, 14 x 22: a rounded body, the terminal above it
// and a level bar that rises from the bottom of the body. The bar is hidden
// while the level is unknown (no battery reports one).
Item {
    id: glyph

    property color color: "#FF3B30"
    property real percent: 100
    readonly property bool level_known: percent >= 0 && percent <= 100

    width: 14
    height: 22

    FittedPath {
        objectName: "battery_body"
        x: 1
        y: 4
        width: 12
        height: 18
        view_box: [0, 0, 12, 18]
        path: "M 3 0 L 9 0 C 10.65 0 12 1.35 12 3 L 12 15 C 12 16.65 10.65 18 9 18 L 3 18 "
              + "C 1.35 18 0 16.65 0 15 L 0 3 C 0 1.35 1.35 0 3 0 Z"
        stroke_color: glyph.color
        stroke_width: 1.8
    }

    FittedPath {
        objectName: "battery_terminal"
        x: 4
        y: 1
        width: 6
        height: 3
        view_box: [0, 1, 6, 0]
        path: "M 0 1 L 6 1"
        stroke_color: glyph.color
        stroke_width: 1.8
        cap_style: ShapePath.FlatCap
    }

    Rectangle {
        objectName: "battery_level_bar"
        visible: glyph.level_known
        x: 3
        width: 8
        height: 14 * glyph.percent / 100
        y: 6 + 14 * (1 - glyph.percent / 100)
        radius: 1
        color: glyph.color
    }
}
