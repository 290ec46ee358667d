import QtQuick

// The one-row menu of a right-pressed world clock card: "Remove timezone"
// hides that city's card and closes the menu.
MenuFrame {
    id: menu
    objectName: "remove_timezone_menu"

    required property var host
    readonly property var island: host.island
    readonly property var codes: ({ "NY": "ny", "LDN": "ldn", "TKY": "tky", "DEL": "del", "SYD": "syd",
                                    "PAR": "par", "DXB": "dxb", "SIN": "sin" })

    x: Math.max(8, Math.min(island.menu_x, host.pill_width - 158))
    y: Math.max(8, Math.min(island.menu_y, host.pill_height - 48))
    width: 150
    height: 38

    MenuRow {
        objectName: "remove_timezone_row"
        y: 4
        height: 28
        label: "Remove timezone"
        label_color: "#FF453A"
        onActivated: {
            const island = menu.island
            const code = island.remove_timezone_code
            island.remove_timezone_menu_open = false
            // Exact, case-sensitive codes only; anything else hides nothing.
            if (Object.prototype.hasOwnProperty.call(menu.codes, code))
                island["world_city_visible_" + menu.codes[code]] = false
        }
    }
}
