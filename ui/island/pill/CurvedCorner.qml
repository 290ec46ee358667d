import QtQuick

// One 12 x 12 corner piece: the filled fillet, or the line along its curve.
// Painted once into a texture (antialiased) and repainted only when its
// colour changes.
Canvas {
    id: piece
    property string side: "left"
    property bool line: false
    property color fill_color: "transparent"

    width: 12
    height: 12
    onFill_colorChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const left = side === "left"
        if (line) {
            // The stroked curve, fitted 0.5 inside the box with its 1 px stroke.
            ctx.translate(0.5, 0.5)
            ctx.scale(11 / 12, 11 / 12)
            ctx.beginPath()
            if (left) { ctx.moveTo(12, 12); ctx.quadraticCurveTo(12, 0, 0, 0) }
            else { ctx.moveTo(0, 12); ctx.quadraticCurveTo(0, 0, 12, 0) }
            ctx.lineWidth = 12 / 11
            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0x14 / 255)
            ctx.stroke()
        } else {
            ctx.beginPath()
            if (left) { ctx.moveTo(12, 0); ctx.lineTo(12, 12); ctx.quadraticCurveTo(12, 0, 0, 0) }
            else { ctx.moveTo(0, 0); ctx.lineTo(0, 12); ctx.quadraticCurveTo(0, 0, 12, 0) }
            ctx.closePath()
            ctx.fillStyle = fill_color
            ctx.fill()
        }
    }
}
