import QtQuick
import Lumox

// The place of a component that another part of the island supplies (a panel,
// a menu, a piece of the shelf). The component is the file <name>.qml anywhere
// below ui/island/; until it is built in, `fallback` (by default a plain
// placeholder with the component's name) stands in.
//
// What a supplied component gets, each only when it declares the property:
// `state` (the island's state object), `host` (the panel host) and each
// entry of `inputs` (input name -> state property name), all at creation (so
// any of them may be required); the inputs are then bound one to one. An input named
// in `two_way` is one property under two names: when the component changes
// it, the state property takes the value and the binding is restored. The
// component's signals are forwarded by Connections on `item` where the slot
// is declared.
//
// While `live` is false (a panel whose tab is not shown, or the island
// closed) the inputs hold their last values: a hidden text or hand that
// followed the clock would still have the window drawn every second. They
// are bound again, and so brought up to date, when it turns true.
Loader {
    id: slot

    property string component_name
    property var island
    property var host: null
    property var inputs: ({})
    property var two_way: []
    property Component fallback: default_placeholder

    readonly property string component_file: Ui.component_url(component_name)
    readonly property bool supplied: component_file !== ""
    readonly property var declared: supplied ? Ui.declared_properties(component_file) : []

    function initial_properties() {
        const values = {}
        if (declared.includes("state"))
            values.state = island
        if (host !== null && declared.includes("host"))
            values.host = host
        for (const input in inputs) {
            if (declared.includes(input))
                values[input] = island[inputs[input]]
        }
        return values
    }

    function bind_input(input, source) {
        item[input] = Qt.binding(function() { return slot.island[source] })
    }

    property bool live: true
    function hold_inputs() {
        for (const input in inputs) {
            if (input in item)
                item[input] = item[input]
        }
    }
    function bind_inputs() {
        for (const input in inputs) {
            if (input in item)
                bind_input(input, inputs[input])
        }
    }
    onLiveChanged: {
        if (!item || !supplied)
            return
        if (live)
            bind_inputs()
        else
            hold_inputs()
    }

    function attach() {
        if (!item || !supplied)
            return
        if (live)
            bind_inputs()
        for (const name of two_way) {
            if (!(name in item) || !(name in inputs))
                continue
            const source = inputs[name]
            const signal_name = name + "Changed"
            const loaded = item
            loaded[signal_name].connect(function() {
                if (slot.item !== loaded || loaded[name] === slot.island[source])
                    return
                slot.island[source] = loaded[name]
                if (slot.live)
                    slot.bind_input(name, source)
            })
        }
    }

    // The component is made the first time this is true (a panel when its
    // tab is first shown) and kept from then on.
    property bool build_when: true
    property bool built: false
    function build() {
        if (built || !build_when)
            return
        built = true
        if (supplied)
            setSource(component_file, initial_properties())
        else
            sourceComponent = fallback
    }

    onLoaded: attach()
    onBuild_whenChanged: build()
    Component.onCompleted: build()

    Component {
        id: default_placeholder
        Placeholder { label: slot.component_name }
    }
}
