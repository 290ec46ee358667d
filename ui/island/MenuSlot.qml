import QtQuick
import "../common/menu_keys.js" as MenuKeys

// The slot of one of the island's popup menus, made while its flag is set;
// the menu places itself at the popup position. A menu opened from the
// keyboard or by a screen reader takes the keyboard to its first item.
Loader {
    id: menu
    required property var host
    onLoaded: {
        if (menu.host.menu_from_keys)
            Qt.callLater(() => { if (menu.item) MenuKeys.focus_first_menu_item(menu.item) })
    }
}
