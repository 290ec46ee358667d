import QtQuick

// The keep-awake menu: switch keep-awake on or off, keep it on for a while,
// and whether the screen stays on too (a choice held for the run).
MenuFrame {
    id: menu
    objectName: "keep_awake_menu"

    required property var host
    readonly property var island: host.island

    x: Math.max(Math.min(island.menu_x, host.pill_width - 188), 8)
    y: Math.max(Math.min(island.menu_y, host.pill_height - 200), 8)
    width: 180
    height: 196

    function choose(minutes) {
        const island = menu.island
        const keep_screen = island.keep_screen_awake
        island.keep_awake_menu_open = false
        island.invoke_keep_awake_for(minutes, keep_screen)
    }

    MenuRow {
        objectName: "keep_awake_switch_row"
        y: 4
        width: 172
        height: 28
        label: menu.island.keep_awake_active ? "Turn Off" : "Keep Awake"
        label_color: menu.island.keep_awake_active ? "#F5C16C" : "#FFFFFF"
        onActivated: {
            const island = menu.island
            const keep_screen = island.keep_screen_awake
            island.keep_awake_menu_open = false
            island.invoke_keep_awake_toggle(keep_screen)
        }
    }
    Repeater {
        model: [{ label: "15 minutes", minutes: 15 }, { label: "30 minutes", minutes: 30 },
                { label: "1 hour", minutes: 60 }, { label: "2 hours", minutes: 120 }]
        delegate: MenuRow {
            required property var modelData
            required property int index
            objectName: "keep_awake_for_" + modelData.minutes
            y: 34 + 28 * index
            width: 172
            height: 26
            label: modelData.label
            label_weight: 600
            onActivated: menu.choose(modelData.minutes)
        }
    }
    Rectangle {
        x: 4
        y: 146
        width: 172
        height: 1
        color: "#14FFFFFF"
    }
    MenuRow {
        objectName: "keep_screen_row"
        y: 149
        width: 172
        height: 28
        label: "Keep Screen Awake Too"
        label_weight: 600
        checkable: true
        checked: menu.island.keep_screen_awake
        onActivated: {
            const island = menu.island
            island.keep_screen_awake = !island.keep_screen_awake
            island.invoke_keep_screen_awake_changed(island.keep_screen_awake)
        }
        Rectangle {
            objectName: "keep_screen_check_box"
            x: 148
            y: 8
            width: 12
            height: 12
            radius: 2
            border.width: 1
            color: menu.island.keep_screen_awake ? "#F5C16C" : "transparent"
            border.color: menu.island.keep_screen_awake ? "#F5C16C" : "#4CFFFFFF"
            Text {
                visible: menu.island.keep_screen_awake
                x: (12 - implicitWidth) / 2
                y: (12 - implicitHeight) / 2
                text: "✓"
                textFormat: Text.PlainText
                font.pixelSize: 9
                font.weight: 900
                color: "#000000"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }
        }
    }
}
