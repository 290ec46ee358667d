import QtQuick

// A blurred rounded-rectangle shadow: the item is the shadow's rectangle
// (already offset), `blur` the blur radius. A glow, which needs no picture of
// the shape it stands behind.
SoftGlow {
    property real radius: 0
    property real blur: 0

    glowRadius: blur / 2
    spread: 0
    cornerRadius: radius + glowRadius
}
