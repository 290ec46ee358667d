import QtQuick

// A picture cropped to fill the item, with rounded corners, for the software
// painter, which runs no mask shader: the picture is drawn into this canvas
// through the rounded box as its clip.
Canvas {
    id: canvas
    property url source
    property real radius: 0

    property url loaded
    onSourceChanged: {
        if (loaded.toString() !== "")
            unloadImage(loaded)
        loaded = source
        if (source.toString() !== "")
            loadImage(source)
        requestPaint()
    }
    onImageLoaded: requestPaint()
    // The picture's own size, for the crop: the canvas does not tell it. It
    // shares the canvas's loaded copy and is never drawn.
    Image {
        id: size_probe
        visible: false
        source: canvas.source
        onStatusChanged: canvas.requestPaint()
    }
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        if (canvas.source.toString() === "" || !isImageLoaded(canvas.source))
            return
        if (size_probe.status !== Image.Ready || size_probe.implicitWidth <= 0 || size_probe.implicitHeight <= 0)
            return
        const scale = Math.max(canvas.width / size_probe.implicitWidth, canvas.height / size_probe.implicitHeight)
        const w = size_probe.implicitWidth * scale, h = size_probe.implicitHeight * scale
        ctx.beginPath()
        ctx.roundedRect(0, 0, canvas.width, canvas.height, canvas.radius, canvas.radius)
        ctx.clip()
        ctx.drawImage(canvas.source, (canvas.width - w) / 2, (canvas.height - h) / 2, w, h)
    }
}
