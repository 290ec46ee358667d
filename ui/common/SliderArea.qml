import QtQuick
import "focus_view.js" as FocusView

// The pointer area of a slider's track, which is the slider for the
// keyboard and for assistive tools as well: exposed with `name`, the value
// `current` and its range; the arrow keys, Home and End, a screen reader's
// increase and decrease actions and a value it sets all ask for a new value
// through `requested` (rounded to a step, kept in range, only when it
// differs). The owner writes its value and raises what a drag raises.
MouseArea {
    id: area

    property string name: ""
    property real current: 0
    property real minimumValue: 0
    property real maximumValue: 0
    property real stepSize: 1
    // What assistive tools read and write; follows `current`.
    property real value: current

    signal requested(real value)

    function request(v) {
        let next = Math.round(v / area.stepSize) * area.stepSize
        next = Math.min(Math.max(next, area.minimumValue), area.maximumValue)
        if (area.enabled && next !== area.current)
            area.requested(next)
    }

    onValueChanged: {
        if (area.value === area.current)
            return
        const asked = area.value
        area.value = Qt.binding(() => area.current)
        area.request(asked)
    }

    // Held while the slider has the keyboard (see PressArea).
    activeFocusOnTab: activeFocus || (enabled && visible && width > 0)
    onActiveFocusChanged: {
        if (!activeFocus)
            return
        // Made the first time the keyboard comes, after the area's children.
        if (!area.focus_ring_item)
            area.focus_ring_item = ring_component.createObject(area, { radius_of_control: 4 })
        FocusView.bring_into_view(area)
    }
    property Item focus_ring_item: null
    Keys.onLeftPressed: area.request(area.current - area.stepSize)
    Keys.onDownPressed: area.request(area.current - area.stepSize)
    Keys.onRightPressed: area.request(area.current + area.stepSize)
    Keys.onUpPressed: area.request(area.current + area.stepSize)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Home) {
            area.request(area.minimumValue)
            event.accepted = true
        } else if (event.key === Qt.Key_End) {
            area.request(area.maximumValue)
            event.accepted = true
        }
    }

    Accessible.role: Accessible.Slider
    Accessible.name: area.name
    Accessible.focusable: area.activeFocusOnTab
    Accessible.ignored: !area.visible || area.width <= 0
    Accessible.onIncreaseAction: area.request(area.current + area.stepSize)
    Accessible.onDecreaseAction: area.request(area.current - area.stepSize)

    Component {
        id: ring_component
        FocusRing { anchors.margins: -8 }
    }
}
