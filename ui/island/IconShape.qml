import QtQuick
import QtQuick.Shapes
import Lumox

// Vector path data in a view box (24 x 24 unless told), drawn scaled to the
// item's size; the stroke keeps its width in pixels. Multisampled, since
// Qt's shapes are not anti-aliased by themselves.
Item {
    id: icon

    property var paths: []
    property real view_size: 24
    property color fill_color: "transparent"
    property color stroke_color: "transparent"
    property real stroke_width: 0
    property int cap_style: ShapePath.FlatCap
    property int join_style: ShapePath.MiterJoin

    readonly property real factor: Math.min(width, height) / view_size

    // The software painter draws shapes antialiased itself; its layers lose
    // them at a scale above 1.
    layer.enabled: !Ui.software_painting
    layer.samples: 4
    layer.smooth: true

    Shape {
        width: icon.view_size
        height: icon.view_size
        scale: icon.factor
        transformOrigin: Item.TopLeft
        ShapePath {
            fillColor: icon.fill_color
            strokeColor: icon.stroke_color
            strokeWidth: icon.stroke_width > 0 && icon.factor > 0 ? icon.stroke_width / icon.factor : -1
            capStyle: icon.cap_style
            joinStyle: icon.join_style
            PathSvg { path: icon.paths.join(" ") }
        }
    }
}
