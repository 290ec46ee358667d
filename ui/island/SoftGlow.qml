import QtQuick
import Lumox

// A box's soft glow: the item is the box. On the GPU one shader draws it; the
// software painter runs no shaders, so there it is painted once into a
// picture that looks the same.
Item {
    id: glow
    property real glowRadius: 0
    property real spread: 0
    property real cornerRadius: glowRadius
    property color color: "white"

    // A file of its own: the effects module is loaded only where it draws.
    Loader {
        anchors.fill: parent
        active: !Ui.software_painting
        source: "effects/BoxGlow.qml"
        onLoaded: {
            item.glowRadius = Qt.binding(() => glow.glowRadius)
            item.spread = Qt.binding(() => glow.spread)
            item.cornerRadius = Qt.binding(() => glow.cornerRadius)
            item.color = Qt.binding(() => glow.color)
        }
    }
    Loader {
        active: Ui.software_painting
        sourceComponent: GlowPicture {
            box_width: glow.width
            box_height: glow.height
            glow_radius: glow.glowRadius
            corner_radius: glow.cornerRadius
            spread: glow.spread
            color: glow.color
            x: -extent
            y: -extent
            width: box_width + 2 * extent
            height: box_height + 2 * extent
        }
    }
}
