import QtQuick
import QtQuick.Controls
import Lumox

// The strip of file cards: one card per shelf item, newest leftmost, 148
// pixels apart; only the cards in view are built. The wheel (either way)
// and the scroll bar move it; dragging does not (a left drag over the
// island is a tab swipe).
Item {
    id: list
    required property var host
    readonly property var island: host.island
    readonly property var rows: island.shelf_items || []

    signal open_clicked(string path)
    signal copy_clicked(string path)
    signal remove_clicked(string id)
    signal row_menu_requested(var request)  // {id, path, index, x, y}

    objectName: "shelf_list"

    ListView {
        id: strip
        objectName: "shelf_strip"
        anchors.fill: parent
        clip: true
        interactive: false
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        // Only the cards in view are built, and one either side, so that
        // the keyboard's next card exists before it is scrolled to.
        cacheBuffer: 148
        // No current card: the view would hand the keyboard to it as rows
        // come and go, away from the card the user is on.
        currentIndex: -1
        keyNavigationEnabled: false
        spacing: 10
        // 8 pixels before the first card and 10 after the last.
        header: Item { width: 8; height: 1 }
        footer: Item { width: 10; height: 1 }
        // Cards of files that stay are kept when the list changes (a file
        // added or removed, a picture's kind read): a new list for each
        // would rebuild every card under the keyboard focus and a reader's
        // place.
        model: KeyedRowsModel { rows: list.rows }
        // Named for screen readers, which read a nameless bar as nothing.
        ScrollBar.horizontal: ScrollBar {
            objectName: "shelf_scroll_bar"
            policy: ScrollBar.AsNeeded
            Accessible.name: "Shelf Files"
        }

        // How far the strip is scrolled from its start.
        readonly property real scrolled: contentX - originX

        // Tab follows the cards' order among the view's children, where the
        // view puts a card it builds last: a card made for a file added in
        // front, or scrolled back to, is put back in its place.
        function keep_cards_in_order() {
            const cards = []
            for (let i = 0; i < contentItem.children.length; ++i) {
                const child = contentItem.children[i]
                if (child.entry !== undefined && child.index >= 0)
                    cards.push(child)
            }
            cards.sort((a, b) => a.index - b.index)
            for (let i = 1; i < cards.length; ++i)
                Ui.stack_after(cards[i], cards[i - 1])
        }

        function scroll_by(dx) {
            contentX = originX + Math.max(0, Math.min(scrolled + dx, contentWidth - width))
        }

        delegate: Item {
            id: cell
            required property var entry
            required property int index
            width: 138
            height: 110
            Component.onCompleted: Qt.callLater(strip.keep_cards_in_order)
            onIndexChanged: Qt.callLater(strip.keep_cards_in_order)
            ShelfFileRow {
                item: cell.entry
                index: cell.index
                onOpen_clicked: path => list.open_clicked(path)
                onCopy_clicked: path => list.copy_clicked(path)
                onRemove_clicked: id => list.remove_clicked(id)
                // The island places the menu from the card's index; a
                // scrolled strip has moved the card left.
                onMenu_requested: (id, path, index, x, y, from_keys) => list.row_menu_requested(
                    { id: id, path: path, index: index, x: x - strip.scrolled, y: y, from_keys: from_keys })
            }
        }
    }

    // Both wheels scroll the strip sideways, 60 px a detent: the wheel rolled
    // toward the user or tilted right moves on to older files. (While the
    // strip scrolls, the tab gestures leave the wheel to it.)
    WheelHandler {
        target: null
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: event => {
            if (event.angleDelta.x !== 0)
                strip.scroll_by(-event.angleDelta.x / 120 * 60)
            else if (event.pixelDelta.x !== 0)
                strip.scroll_by(-event.pixelDelta.x)
            else if (event.angleDelta.y !== 0)
                strip.scroll_by(-event.angleDelta.y / 120 * 60)
            else if (event.pixelDelta.y !== 0)
                strip.scroll_by(-event.pixelDelta.y)
        }
    }
}
