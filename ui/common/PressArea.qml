import QtQuick
import "focus_view.js" as FocusView

// A pointer area that is a control for the keyboard and for assistive tools
// too: a left click, Space or Enter while it has the focus, and the press or
// toggle action of a screen reader all raise `activated`. It is exposed with
// `role`, `name` and, when `checkable`, its `checked` state; hidden, 0-wide
// or disabled-and-hidden areas are not exposed. With `takes_right_press` a
// right press stops at the area (it reaches nothing below it, such as a
// card's menu) and does nothing.
MouseArea {
    id: area

    property string name: ""
    property int role: Accessible.Button
    property bool checkable: false
    property bool checked: false
    property bool takes_right_press: false
    property bool focusable: true
    property real ring_radius: 4

    signal activated()

    function activate() {
        if (area.enabled)
            area.activated()
    }

    acceptedButtons: takes_right_press ? (Qt.LeftButton | Qt.RightButton) : Qt.LeftButton
    activeFocusOnTab: focusable && enabled && visible && width > 0 && height > 0
    onClicked: mouse => {
        if (mouse.button === Qt.LeftButton)
            area.activate()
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
}
