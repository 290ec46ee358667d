import QtQuick

// The card's day strip: one cell per day of the island's strip model, 36 px
// apart. It keeps the selected day in its middle, scrolling there over
// 250 ms, until the user drags it; from then on it stays where it was left
// for the rest of the card's life. Only the cells in view exist.
ListView {
    id: strip
    objectName: "calendar_date_strip"

    required property var card

    readonly property int day_count: card.strip_days ? card.strip_days.length : 0
    // Where the selected cell's centre meets the strip's centre (118), never
    // past either end. Positive only when the few cells do not fill the strip.
    readonly property real centred_scroll_x: Math.max(236 - 36 * day_count, Math.min(0, 102 - 36 * card.strip_offset))
    // The scroll position as the card reads it: the negative of contentX.
    readonly property real scroll_x: -contentX
    readonly property bool scrolling: scroll_animation.running
    // A drag ends the centring for good.
    property bool detached: false
    // Where a drag left the strip: kept when the days are rebuilt.
    property real dragged_x: 0

    orientation: ListView.Horizontal
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    spacing: 4
    clip: true
    cacheBuffer: 72
    model: card.strip_days
    delegate: CalendarStripDay { card: strip.card }

    function centre_now() {
        scroll_animation.stop()
        contentX = detached ? dragged_x : -centred_scroll_x
    }

    NumberAnimation {
        id: scroll_animation
        target: strip
        property: "contentX"
        duration: 250
        easing.type: Easing.Bezier
        easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
    }
    onCentred_scroll_xChanged: {
        if (detached)
            return
        scroll_animation.stop()
        scroll_animation.from = contentX
        scroll_animation.to = -centred_scroll_x
        scroll_animation.start()
    }
    // A new list of days puts the view back at its start; the strip returns
    // to where it stood.
    onModelChanged: Qt.callLater(centre_now)
    onMovementStarted: {
        scroll_animation.stop()
        detached = true
    }
    onMovementEnded: dragged_x = contentX
    Component.onCompleted: centre_now()
}
