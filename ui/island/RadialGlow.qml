import QtQuick
import QtQuick.Shapes

// A rectangle filled with a circular gradient from `color` at its centre to
// transparent at 0.65 of the distance to its farthest corner.
Shape {
    id: glow
    property color color: "transparent"
    readonly property real reach: Math.sqrt(width * width + height * height) / 2

    visible: color.a > 0
    ShapePath {
        strokeColor: "transparent"
        fillGradient: RadialGradient {
            centerX: glow.width / 2
            centerY: glow.height / 2
            centerRadius: glow.reach
            focalX: centerX
            focalY: centerY
            GradientStop { position: 0; color: glow.color }
            // Transparent in the same hue, so the edge does not darken.
            GradientStop { position: 0.65; color: Qt.rgba(glow.color.r, glow.color.g, glow.color.b, 0) }
        }
        startX: 0
        startY: 0
        PathLine { x: glow.width; y: 0 }
        PathLine { x: glow.width; y: glow.height }
        PathLine { x: 0; y: glow.height }
        PathLine { x: 0; y: 0 }
    }
}
