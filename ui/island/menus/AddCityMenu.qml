import QtQuick

// The world clock's add-city menu: one row for every city that is hidden, in
// the fixed city order, or the inert line "All clocks active". A row shows
// its city and closes the menu. Kept whole inside the pill: its bottom stays
// 8 px above the pill's, whatever its height.
MenuFrame {
    id: menu
    objectName: "add_city_menu"

    required property var host
    readonly property var island: host.island

    readonly property var cities: [
        { name: "New York", key: "ny" }, { name: "London", key: "ldn" }, { name: "Tokyo", key: "tky" },
        { name: "New Delhi", key: "del" }, { name: "Sydney", key: "syd" }, { name: "Paris", key: "par" },
        { name: "Dubai", key: "dxb" }, { name: "Singapore", key: "sin" }
    ]
    // The hidden cities when the menu opened; rebuilt when a flag changes.
    readonly property var hidden: cities.filter(c => !island["world_city_visible_" + c.key])

    x: Math.max(8, Math.min(island.menu_x, host.pill_width - 158))
    y: Math.max(8, Math.min(island.menu_y, host.pill_height - height - 8))
    width: 150
    height: hidden.length === 0 ? 38 : 12 + 28 * hidden.length

    Loader {
        active: menu.hidden.length === 0
        sourceComponent: AllClocksActiveRow { y: 4 }
    }
    Repeater {
        model: menu.hidden
        delegate: AddCityRow {
            required property var modelData
            required property int index
            y: 4 + 28 * index
            host: menu.host
            city_name: modelData.name
            city_key: modelData.key
        }
    }
}
