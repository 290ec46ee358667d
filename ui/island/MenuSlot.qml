import QtQuick

// The slot of one of the island's popup menus; the menu places itself at the
// popup position. Until the menu is built in, a plain box marks the place.
ComponentSlot {
    id: menu
    island: host.island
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
