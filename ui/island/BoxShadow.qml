import QtQuick
import Qt5Compat.GraphicalEffects

// A blurred rounded-rectangle shadow: the item is the shadow's rectangle
// (already offset), `blur` the blur radius. Drawn by one glow shader, which
// needs no texture of the shape it stands behind.
RectangularGlow {
    property real radius: 0
    property real blur: 0

    glowRadius: blur / 2
    spread: 0
    cornerRadius: radius + glowRadius
}
