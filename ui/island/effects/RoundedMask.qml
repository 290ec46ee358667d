import QtQuick
import Qt5Compat.GraphicalEffects

// A layered item's effect where the GPU draws: the layer shows only inside a
// rounded rectangle `mask_inset` px inside the item's edges, with the corner
// radius `mask_radius` (both read from the layered item). A file of its own,
// made only where the GPU draws: the effects module loads a shader compiler
// of over 7 MiB that the software painter never uses.
OpacityMask {
    readonly property Item masked: source && source.sourceItem ? source.sourceItem : null
    readonly property real inset: masked && masked.mask_inset !== undefined ? masked.mask_inset : 0
    maskSource: Item {
        width: masked ? masked.width : 0
        height: masked ? masked.height : 0
        visible: false
        Rectangle {
            x: inset
            y: inset
            width: parent.width - 2 * inset
            height: parent.height - 2 * inset
            radius: masked && masked.mask_radius !== undefined ? masked.mask_radius : 0
        }
    }
}
