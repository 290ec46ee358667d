.pragma library

// The keys of the island's menus for a user without a pointer: the Menu key
// and Shift+F10 ask for the context menu of the focused control, the arrows
// walk the open menu's items round its ends.

function asks_for_menu(event) {
    return event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))
}

function is_menu_item(item) {
    return item.is_menu_item === true && item.visible && item.enabled
}

// The first menu item below `root`, depth first; null when there is none.
function first_menu_item(root) {
    for (let i = 0; i < root.children.length; ++i) {
        const child = root.children[i]
        if (is_menu_item(child))
            return child
        const below = first_menu_item(child)
        if (below)
            return below
    }
    return null
}

function focus_first_menu_item(root) {
    const first = first_menu_item(root)
    if (first)
        first.forceActiveFocus(Qt.TabFocusReason)
    return first !== null
}

// Moves the focus from `from` to the next (forward) or previous menu item
// along the focus chain; only the open menu's items are menu items, so the
// walk goes round that menu.
function step_menu_item(from, forward) {
    let item = from
    for (let steps = 0; steps < 200; ++steps) {
        item = item.nextItemInFocusChain(forward)
        if (!item || item === from)
            return
        if (is_menu_item(item)) {
            item.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
            return
        }
    }
}
