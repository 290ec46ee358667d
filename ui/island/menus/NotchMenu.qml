import QtQuick

// The island's context menu: freeze or unfreeze the hover opening, open the
// settings, close the island. Placed at the requested point, kept 8 px inside
// the pill.
MenuFrame {
    id: menu
    objectName: "notch_menu"

    required property var host
    readonly property var island: host.island

    x: Math.max(Math.min(island.menu_x, host.pill_width - 158), 8)
    y: Math.max(Math.min(island.menu_y, host.pill_height - 110), 8)
    width: 150
    height: 102

    MenuRow {
        objectName: "notch_freeze_row"
        y: 4
        height: 30
        label: menu.island.hover_enabled ? "Freeze Notch" : "Unfreeze Notch"
        onActivated: {
            menu.island.notch_menu_open = false
            menu.island.invoke_freeze_toggle()
        }
    }
    MenuRow {
        objectName: "notch_settings_row"
        y: 36
        height: 30
        label: "Settings"
        onActivated: {
            menu.island.notch_menu_open = false
            menu.island.invoke_open_settings()
        }
    }
    MenuRow {
        objectName: "notch_close_row"
        y: 68
        height: 30
        label: "Close Notch"
        label_color: "#FF453A"
        onActivated: {
            menu.island.notch_menu_open = false
            menu.island.invoke_collapse_requested()
        }
    }
}
