import QtQuick
import "../../common"
import ".."

// The shelf's popup menu: for a card, "Open File", "Reveal in Explorer",
// "Copy Path" and "Remove from Shelf"; for the whole shelf, "Clear Shelf".
// It stays inside the pill, 8 pixels from its edges. A row first closes the
// menu, then raises its island callback with the target read at that moment.
Item {
    id: menu
    required property var host
    readonly property var island: host.island
    readonly property bool whole_shelf: island.shelf_menu_index < 0
    readonly property real menu_height: whole_shelf ? 38 : 132
    readonly property real menu_x: Math.max(8, Math.min(island.menu_x, host.pill_width - 158))
    readonly property real menu_y: Math.max(8, Math.min(island.menu_y, host.pill_height - (whole_shelf ? 48 : 140)))

    objectName: "shelf_item_menu"

    function run(action) {
        const id = island.shelf_menu_id
        const path = island.shelf_menu_path
        island.shelf_item_menu_open = false
        switch (action) {
        case "clear": island.invoke_shelf_clear(); break
        case "open": island.invoke_shelf_open_file(path); break
        case "reveal": island.invoke_shelf_reveal(path); break
        case "copy": island.invoke_shelf_copy_path(path); break
        case "remove": island.invoke_shelf_remove_item(id); break
        }
    }

    BoxShadow {
        x: menu.menu_x
        y: menu.menu_y
        width: 150
        height: menu.menu_height
        radius: 8
        blur: 16
        color: Qt.rgba(0, 0, 0, 0x7F / 255)
    }
    Rectangle {
        objectName: "shelf_item_menu_panel"
        x: menu.menu_x
        y: menu.menu_y
        width: 150
        height: menu.menu_height
        // Opaque: the card under the menu does not show through it.
        color: "#121212"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 20 / 255)
        radius: 8

        Column {
            x: 4
            y: 4
            spacing: 2
            Repeater {
                model: menu.whole_shelf
                       ? [{ label: "Clear Shelf", action: "clear", weight: Font.Bold, color: "#FF453A", h: 28 }]
                       : [{ label: "Open File", action: "open", weight: Font.DemiBold, color: "#FFFFFF", h: 24 },
                          { label: "Reveal in Explorer", action: "reveal", weight: Font.DemiBold, color: "#FFFFFF", h: 24 },
                          { label: "Copy Path", action: "copy", weight: Font.DemiBold, color: "#FFFFFF", h: 24 },
                          { label: "Remove from Shelf", action: "remove", weight: Font.Bold, color: "#FF453A", h: 24 }]
                delegate: PressArea {
                    role: Accessible.MenuItem
                    name: modelData.label
                    id: row
                    required property var modelData
                    objectName: "shelf_menu_" + modelData.action
                    width: 142
                    height: modelData.h
                    hoverEnabled: true
                    onActivated: menu.run(modelData.action)
                    Rectangle {
                        anchors.fill: parent
                        radius: 4
                        color: row.containsMouse ? Qt.rgba(1, 1, 1, 15 / 255) : "transparent"
                    }
                    Text {
                        x: 12
                        y: (row.height - height) / 2
                        text: row.modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: row.modelData.weight
                        color: row.modelData.color
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }
}
