.pragma library

// Scrolls the nearest flickable around `item` so that the item is in view:
// a control reached with Tab must be seen.
function bring_into_view(item) {
    let flick = item.parent
    while (flick && !(flick.contentY !== undefined && flick.contentItem !== undefined && flick.flick !== undefined))
        flick = flick.parent
    if (!flick)
        return
    // In the flickable's own terms: a list view with a header starts before 0
    // (its origin), a plain flickable at 0.
    const x0 = flick.originX, y0 = flick.originY
    const top = item.mapToItem(flick.contentItem, 0, 0).y
    const margin = 16
    if (top - margin < flick.contentY)
        flick.contentY = Math.max(y0, top - margin)
    else if (top + item.height + margin > flick.contentY + flick.height)
        flick.contentY = Math.min(Math.max(y0, y0 + flick.contentHeight - flick.height), top + item.height + margin - flick.height)
    const left = item.mapToItem(flick.contentItem, 0, 0).x
    if (left < flick.contentX)
        flick.contentX = Math.max(x0, left - margin)
    else if (left + item.width > flick.contentX + flick.width)
        flick.contentX = Math.min(Math.max(x0, x0 + flick.contentWidth - flick.width), left + item.width + margin - flick.width)
}
