import QtQuick
import QtQuick.Controls
import Lumox

// The strip of file cards: one card per shelf item, newest leftmost, 148
// pixels apart. The wheel (either way) and the scroll bar move it; dragging
// does not (a left drag over the island is a tab swipe).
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

    Flickable {
        id: strip
        objectName: "shelf_strip"
        anchors.fill: parent
        clip: true
        interactive: false
        flickableDirection: Flickable.HorizontalFlick
        contentWidth: 8 + 148 * list.rows.length
        contentHeight: Math.max(height, 110)
        boundsBehavior: Flickable.StopAtBounds
        // Named for screen readers, which read a nameless bar as nothing.
        ScrollBar.horizontal: ScrollBar {
            objectName: "shelf_scroll_bar"
            policy: ScrollBar.AsNeeded
            Accessible.name: "Shelf Files"
        }

        function scroll_by(dx) {
            contentX = Math.max(0, Math.min(contentX + dx, contentWidth - width))
        }

        Row {
            x: 8
            spacing: 10
            Repeater {
                // Cards of files that stay are kept when the list changes (a
                // file added or removed, a picture's kind read): a new list
                // for each would rebuild every card under the keyboard focus
                // and a reader's place.
                model: KeyedRowsModel { rows: list.rows }
                delegate: Item {
                    id: cell
                    required property var entry
                    required property int index
                    width: 138
                    height: 110
                    ShelfFileRow {
                        item: cell.entry
                        index: cell.index
                        onOpen_clicked: path => list.open_clicked(path)
                        onCopy_clicked: path => list.copy_clicked(path)
                        onRemove_clicked: id => list.remove_clicked(id)
                        // The island places the menu from the card's index; a
                        // scrolled strip has moved the card left by contentX.
                        onMenu_requested: (id, path, index, x, y, from_keys) => list.row_menu_requested(
                            { id: id, path: path, index: index, x: x - strip.contentX, y: y, from_keys: from_keys })
                    }
                }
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
