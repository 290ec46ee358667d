import QtQuick

// "Add <city>": a click closes the add-city menu and shows the city's card.
MenuRow {
    id: row
    objectName: "add_city_row_" + city_key

    required property var host
    property string city_name: ""
    property string city_key: ""

    height: 26
    label: "Add " + city_name
    label_weight: 600
    onActivated: {
        const island = row.host.island
        const key = row.city_key
        island.add_city_menu_open = false
        island["world_city_visible_" + key] = true
    }
}
