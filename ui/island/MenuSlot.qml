import QtQuick
import "../common/menu_keys.js" as MenuKeys

// The slot of one of the island's popup menus; the menu places itself at the
// popup position. Until the menu is built in, a plain box marks the place.
// A menu opened from the keyboard or by a screen reader takes the keyboard
// to its first item.
ComponentSlot {
    id: menu
    island: host.island
    // A Connections, so that the slot's own onLoaded stays as it is.
    Connections {
        target: menu
        function onLoaded() {
            if (menu.host.menu_from_keys)
                Qt.callLater(() => { if (menu.item) MenuKeys.focus_first_menu_item(menu.item) })
        }
    }
    fallback: Component {
        Placeholder {
            x: menu.island.menu_x
            y: menu.island.menu_y
            width: 160
            height: 96
            label: menu.component_name
        }
    }
}
