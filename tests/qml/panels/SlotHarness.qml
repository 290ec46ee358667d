import QtQuick
import QtQuick.Window
import "qrc:/ui/island"

// A slot around a small component declared by type: `label` stands in for a
// panel's input that the component also sets itself, `lines` for one of type
// var. `live` is the slot's.
Window {
    id: root
    required property var state
    property bool live: true
    width: 200
    height: 100
    ComponentSlot {
        id: slot
        objectName: "supplied_slot"
        island: root.state
        live: root.live
        active: root.state.tab_clock_enabled
        sourceComponent: Component {
            Item {
                readonly property var island: slot.island
                readonly property bool feeding: slot.feeding
                property string label
                property var lines: []
                label: feeding ? island.media_title : label
                onLabelChanged: {
                    if (label === island.media_title)
                        return
                    island.media_title = label
                    label = Qt.binding(() => feeding ? island.media_title : label)
                }
                Binding on lines {
                    value: island.lyric_lines
                    when: feeding
                    restoreMode: Binding.RestoreNone
                }
            }
        }
    }
}
