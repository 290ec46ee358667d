import QtQuick
import "calendar_keys.js" as CalendarKeys

// The card's day strip: one cell per day of the island's strip model, 36 px
// apart. It keeps the selected day in its middle, scrolling there over
// 250 ms (jumping there from farther than its width), until the user drags
// it; from then on it stays where it was left for the rest of the card's
// life. Only the cells in view exist, and the
// selected one: it is the strip's one Tab stop, whose arrow keys, Home, End,
// Page Up and Page Down select another day and take the keyboard there.
ListView {
    id: strip
    objectName: "calendar_date_strip"

    required property var card

    readonly property int day_count: card.strip_days ? card.strip_days.length : 0
    // Where the selected cell's centre meets the strip's centre (118), never
    // past either end. Positive only when the few cells do not fill the strip.
    readonly property real centred_scroll_x: centred_scroll_x_of(card.strip_offset)
    function centred_scroll_x_of(offset) {
        return Math.max(236 - 36 * day_count, Math.min(0, 102 - 36 * offset))
    }
    // A day more than the strip's width away is jumped to: scrolling there
    // would make each cell on the way and drop it a frame later, and a
    // screen reader told of each one finds it gone.
    function is_far(offset) {
        return Math.abs(contentX + centred_scroll_x_of(offset)) > width
    }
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
    // The current cell, the selected day, always exists, wherever the strip
    // was scrolled.
    highlightFollowsCurrentItem: false
    Connections {
        target: strip.card
        function onStrip_offsetChanged() { strip.currentIndex = strip.card.strip_offset }
    }
    keyNavigationEnabled: false

    readonly property var day_numbers: {
        const out = []
        for (let i = 0; i < day_count; ++i)
            out.push(Number(card.strip_days[i].day))
        return out
    }
    Keys.onPressed: event => {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
            return
        const to = CalendarKeys.strip_target(day_numbers, card.strip_offset, event.key)
        if (to < 0)
            return
        event.accepted = true
        // The keyboard goes to the day first: a focused cell cannot stop
        // being the Tab stop. A far day is in place before it takes it, so
        // that it is not brought into view on the way.
        if (!detached && is_far(to)) {
            scroll_animation.stop()
            contentX = -centred_scroll_x_of(to)
        }
        strip.currentIndex = to
        if (strip.currentItem)
            strip.currentItem.forceActiveFocus(Qt.TabFocusReason)
        if (to !== card.strip_offset)
            card.strip_day_clicked(to)
    }

    function centre_now() {
        currentIndex = card.strip_offset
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
        if (is_far(card.strip_offset)) {
            contentX = -centred_scroll_x
            return
        }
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
