import QtQuick
import QtQuick.Shapes

// A disc filling the item, painted with a circular gradient from
// `centre_color` at the centre to `edge_color` at `edge_position` of the
// radius (and beyond).
Shape {
    id: disc

    property color centre_color: "transparent"
    property color edge_color: "transparent"
    property real edge_position: 1
    readonly property real radius: Math.min(width, height) / 2

    ShapePath {
        strokeColor: "transparent"
        fillGradient: RadialGradient {
            centerX: disc.width / 2
            centerY: disc.height / 2
            centerRadius: disc.radius
            focalX: centerX
            focalY: centerY
            GradientStop { position: 0; color: disc.centre_color }
            GradientStop { position: disc.edge_position; color: disc.edge_color }
        }
        PathAngleArc {
            centerX: disc.width / 2
            centerY: disc.height / 2
            radiusX: disc.radius
            radiusY: disc.radius
            startAngle: 0
            sweepAngle: 360
        }
    }
}
