import QtQuick
import Lumox

// The tab bar row: the panel buttons at the left, the keep-awake and settings
// buttons and the battery at the right. Every button exists only while its
// flag is on; absent ones take no room.
Item {
    id: bar

    required property var host
    readonly property var island: host.island

    // Left group: home, media, clock, shelf, stats; spacing 14, from the start.
    readonly property var left_flags: [island.tab_home_enabled, island.tab_media_enabled, island.tab_clock_enabled,
                                       island.tab_drop_enabled, island.tab_stats_enabled]
    // Right group: keep-awake, settings, battery; spacing 14, at the end.
    readonly property bool battery_shown: island.tab_battery_enabled && island.battery_percent >= 0
                                          && island.battery_percent <= 100
    readonly property var right_flags: [island.tab_caffeine_enabled, island.tab_settings_enabled, battery_shown]
    readonly property var right_widths: [24, 24, battery_loader.item ? battery_loader.item.implicitWidth : 0]

    function cells_of(flags, widths) {
        const cells = []
        for (let i = 0; i < flags.length; ++i) {
            if (flags[i]) {
                const w = widths ? widths[i] : 24
                cells.push({ min: w, max: w, preferred: w, stretch: 0 })
            }
        }
        return cells
    }
    // x of each existing cell within its group, by the group's own layout;
    // undefined for an absent one.
    function positions(flags, widths, group_width, align) {
        const spans = Ui.box(group_width, 0, 0, 14, align, cells_of(flags, widths))
        const out = []
        let k = 0
        for (let i = 0; i < flags.length; ++i)
            out.push(flags[i] ? spans[k++][0] : undefined)
        return out
    }

    readonly property var left_info: Ui.box_info(0, 0, 14, "start", cells_of(left_flags))
    readonly property var right_info: Ui.box_info(0, 0, 14, "end", cells_of(right_flags, right_widths))
    // The row: two cells, space-between.
    readonly property var groups: Ui.box(width, 0, 0, 0, "space-between", [left_info, right_info])
    readonly property real left_x: groups[0][0]
    readonly property real left_width: groups[0][1]
    readonly property real right_x: groups[1][0]
    readonly property real right_width: groups[1][1]
    readonly property var left_positions: positions(left_flags, null, left_width, "start")
    readonly property var right_positions: positions(right_flags, right_widths, right_width, "end")

    height: 28

    // Gives the keyboard to the button of tab `id`, or to the first shown
    // tab's when that one is not shown.
    function focus_tab(id) {
        let first = null
        for (let i = 0; i < left_group.children.length; ++i) {
            const slot = left_group.children[i]
            if (!slot.item)
                continue
            if (slot.objectName === "tab_slot_" + id) {
                slot.item.forceActiveFocus(Qt.TabFocusReason)
                return
            }
            first = first || slot.item
        }
        if (first)
            first.forceActiveFocus(Qt.TabFocusReason)
    }

    Item {
        id: left_group
        objectName: "tab_left_group"
        x: bar.left_x
        width: bar.left_width
        height: 28

        Repeater {
            model: [
                { id: "home", icon: "home.svg", index: 0, name: "Home" },
                { id: "media", icon: "media.svg", index: 1, name: "Media" },
                { id: "clock", icon: "clock.svg", index: 2, name: "Clock" },
                { id: "drop", icon: "shelf.svg", index: 3, name: "Shelf" },
                { id: "stats", icon: "stats.svg", index: 4, name: "Stats" }
            ]
            delegate: Loader {
                required property var modelData
                objectName: "tab_slot_" + modelData.id
                active: bar.left_flags[modelData.index]
                x: bar.left_positions[modelData.index] ?? 0
                width: 24
                height: 24
                sourceComponent: Component {
                    TabButton {
                        objectName: "tab_button_" + modelData.id
                        icon_file: modelData.icon
                        role: Accessible.PageTab
                        name: modelData.name
                        Accessible.selectable: true
                        Accessible.selected: bar.island.active_tab === modelData.id
                        target_opacity: bar.island.active_tab === modelData.id ? 1.0 : containsMouse ? 0.8 : 0.45
                        onActivated: bar.island.invoke_tab_selected(modelData.id)
                    }
                }
            }
        }
    }

    Item {
        id: right_group
        objectName: "tab_right_group"
        x: bar.right_x
        width: bar.right_width
        height: 28

        Loader {
            objectName: "keep_awake_slot"
            active: bar.right_flags[0]
            x: bar.right_positions[0] ?? 0
            width: 24
            height: 24
            sourceComponent: Component {
                TabButton {
                    id: keep_awake
                    objectName: "keep_awake_button"
                    icon_file: "keep_awake.svg"
                    name: "Keep Awake"
                    // A toggle: a reader hears it on or off.
                    role: Accessible.CheckBox
                    checkable: true
                    checked: bar.island.keep_awake_active
                    takes_right_press: true
                    has_menu: true
                    menu_button_name: "Keep Awake Menu"
                    onMenu_requested: {
                        const at = keep_awake.mapToItem(bar.host, 0, 0)
                        bar.host.open_from_keys(() => bar.host.open_keep_awake_menu(at.x - 80, at.y + 24))
                    }
                    // A refused click leaves the button red, with the reason as its description.
                    Accessible.description: bar.island.keep_awake_refusal
                    tint: bar.island.keep_awake_refusal !== "" ? "#FF6B6B"
                          : bar.island.keep_awake_active ? "#F5C16C" : "#FFFFFF"
                    target_opacity: bar.island.keep_awake_active ? 1.0 : containsMouse ? 0.8 : 0.45
                    onPressed: mouse => {
                        if (mouse.button !== Qt.RightButton)
                            return
                        // The popups are placed in the host's coordinates.
                        const at = keep_awake.mapToItem(bar.host, 0, 0)
                        bar.host.open_keep_awake_menu(at.x - 80, at.y + 24)
                    }
                    onActivated: bar.island.invoke_keep_awake_toggle(bar.island.keep_screen_awake)
                }
            }
        }

        Loader {
            objectName: "settings_slot"
            active: bar.right_flags[1]
            x: bar.right_positions[1] ?? 0
            width: 24
            height: 24
            sourceComponent: Component {
                TabButton {
                    objectName: "settings_button"
                    icon_file: "settings.svg"
                    name: "Settings"
                    target_opacity: containsMouse ? 0.8 : 0.45
                    onActivated: bar.island.invoke_open_settings()
                }
            }
        }

        Loader {
            id: battery_loader
            objectName: "battery_slot"
            active: bar.right_flags[2]
            x: bar.right_positions[2] ?? 0
            height: 28
            sourceComponent: Component {
                BatteryStatus {
                    objectName: "battery_status"
                    width: implicitWidth
                    percent: bar.island.battery_percent
                    charging: bar.island.battery_charging
                }
            }
        }
    }
}
