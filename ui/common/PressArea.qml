import QtQuick
import "focus_view.js" as FocusView
import "menu_keys.js" as MenuKeys

// A pointer area that is a control for the keyboard and for assistive tools
// too: a left click, Space or Enter while it has the focus, and the press or
// toggle action of a screen reader all raise `activated`. It is exposed with
// `role`, `name` and, when `checkable`, its `checked` state; hidden, 0-wide
// or disabled-and-hidden areas are not exposed. With `takes_right_press` a
// right press stops at the area (it reaches nothing below it, such as a
// card's menu) and does nothing. With `has_menu` the Menu key and Shift+F10
// raise `menu_requested`; with a `menu_button_name` a screen reader finds a
// button of that name over the area whose press raises it too. A menu item
// walks its menu with the arrows (and Tab).
MouseArea {
    id: area

    property string name: ""
    property int role: Accessible.Button
    property bool checkable: false
    property bool checked: false
    property bool takes_right_press: false
    property bool focusable: true
    property real ring_radius: 4
    property bool has_menu: false
    property string menu_button_name: ""
    readonly property bool is_menu_item: role === Accessible.MenuItem

    // For an option: the item that holds its group. The arrow keys then
    // pick the option before or after it in the group (round the end) and
    // move the focus there.
    property Item choice_group: null

    signal activated()
    signal menu_requested()
    // True while `activated` comes from a pointer click, false while it
    // comes from the keyboard or a screen reader.
    property bool by_pointer: false

    function options_in(item, out) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.choice_group === area.choice_group && child.activate !== undefined && child.visible
                    && child.enabled)
                out.push(child)
            else
                area.options_in(child, out)
        }
        return out
    }
    function step_choice(by) {
        const options = area.options_in(area.choice_group, [])
        const at = options.indexOf(area)
        if (at < 0 || options.length < 2)
            return
        const next = options[(at + by + options.length) % options.length]
        next.activate()
        next.forceActiveFocus(Qt.TabFocusReason)
    }

    function activate() {
        if (area.enabled)
            area.activated()
    }

    acceptedButtons: takes_right_press ? (Qt.LeftButton | Qt.RightButton) : Qt.LeftButton
    // Held while the area has the keyboard: Qt takes Tab focus off no item
    // that has the active focus (it warns and keeps it); it goes once the
    // keyboard has left.
    activeFocusOnTab: activeFocus || (focusable && enabled && visible && width > 0 && height > 0)
    onClicked: mouse => {
        if (mouse.button !== Qt.LeftButton)
            return
        area.by_pointer = true
        area.activate()
        area.by_pointer = false
    }
    onActiveFocusChanged: {
        if (!activeFocus)
            return
        // The ring is made the first time the keyboard comes (most controls
        // never see it), after the area's own children.
        if (!area.focus_ring_item)
            area.focus_ring_item = ring_component.createObject(area, { radius_of_control: area.ring_radius })
        FocusView.bring_into_view(area)
    }
    property Item focus_ring_item: null

    Keys.onSpacePressed: event => { if (!event.isAutoRepeat) area.activate() }
    Keys.onReturnPressed: area.activate()
    Keys.onEnterPressed: area.activate()
    Keys.onPressed: event => {
        if (area.has_menu && MenuKeys.asks_for_menu(event)) {
            area.menu_requested()
            event.accepted = true
            return
        }
        if (area.is_menu_item) {
            if (event.key === Qt.Key_Down || event.key === Qt.Key_Tab)
                MenuKeys.step_menu_item(area, true)
            else if (event.key === Qt.Key_Up || event.key === Qt.Key_Backtab)
                MenuKeys.step_menu_item(area, false)
            else
                return
            event.accepted = true
            return
        }
        if (!area.choice_group)
            return
        if (event.key === Qt.Key_Left || event.key === Qt.Key_Up)
            area.step_choice(-1)
        else if (event.key === Qt.Key_Right || event.key === Qt.Key_Down)
            area.step_choice(1)
        else
            return
        event.accepted = true
    }

    Accessible.role: area.role
    Accessible.name: area.name
    Accessible.checkable: area.checkable
    Accessible.checked: area.checked
    Accessible.focusable: area.activeFocusOnTab
    Accessible.ignored: !area.visible || area.width <= 0 || area.height <= 0
    Accessible.onPressAction: area.activate()
    Accessible.onToggleAction: area.activate()

    Component {
        id: ring_component
        FocusRing {}
    }

    // Made after the area's own children, only where a menu button is named.
    Component.onCompleted: {
        if (area.menu_button_name !== "")
            menu_button_component.createObject(area)
    }
    Component {
        id: menu_button_component
        Item {
            anchors.fill: parent
            Accessible.role: Accessible.Button
            Accessible.name: area.menu_button_name
            Accessible.ignored: area.Accessible.ignored
            Accessible.onPressAction: area.menu_requested()
        }
    }
}
