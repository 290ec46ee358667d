import QtQuick
import ".."

// The pill layer: background with its border and corners, and the clip that
// holds the resting content (collapsed) or the expanded content.
Item {
    id: body
    required property var island
    readonly property var state_object: island.state
    property bool content_built: false

    Connections {
        target: body.state_object
        function onContent_visibleChanged() {
            if (body.state_object.content_visible) body.content_built = true
        }
    }
    Component.onCompleted: if (state_object.content_visible) content_built = true

    // Qt Quick 6.4 rectangles have one radius for all corners. Square top
    // corners are made by extending a rounded rectangle upward by its radius
    // inside a clip of the pill's size: the rounded top corners (and the top
    // border line, which sits above the screen edge anyway) fall outside.
    Item {
        id: background_clip
        anchors.fill: parent
        clip: body.island.top_radius < body.island.bottom_radius
        Rectangle {
            objectName: "pill_background"
            readonly property real extend: body.island.bottom_radius - body.island.top_radius
            x: 0
            y: -extend
            width: parent.width
            height: parent.height + extend
            radius: body.island.bottom_radius
            color: body.island.pill_fill
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 20 / 255)
        }
    }

    // Clip to the area inside the 1 px border. The clip is rectangular; the
    // content keeps its margins clear of the rounded corners.
    Item {
        id: pill_clip
        objectName: "pill_clip"
        x: 1
        y: 1
        width: Math.max(parent.width - 2, 0)
        height: Math.max(parent.height - 2, 0)
        clip: true

        // Resting content: exists only while the island is collapsed.
        Loader {
            objectName: "pill_content_loader"
            x: -1
            y: -1
            active: !body.state_object.expanded
            focus: true
            sourceComponent: PillContent { island: body.island }
        }

        // Expanded content: shown only while content_visible is true.
        Item {
            id: expanded_gate
            objectName: "expanded_gate"
            x: -1
            y: -1
            width: body.width
            height: body.height
            visible: body.state_object.content_visible

            // The tab bar, the panels and the popups. Built the first time the
            // content shows and kept from then on (the gate hides it), so an
            // island that is never opened does not hold the panels. Loaded by
            // address, not as an inline component: an inline one would have
            // every panel file compiled with the pill, before its first frame.
            Loader {
                id: panel_host_loader
                objectName: "panel_host_loader"
                anchors.fill: parent
                active: body.content_built
                onActiveChanged: if (active) load()
                Component.onCompleted: if (active) load()
                property bool requested: false
                function load() {
                    if (requested)
                        return
                    requested = true
                    setSource(Qt.resolvedUrl("../PanelHost.qml"), { island: body.state_object })
                }
                onLoaded: {
                    item.pill_x = Qt.binding(function() { return body.island.pill_x })
                    item.pill_y = Qt.binding(function() { return body.island.pill_y })
                    item.pill_fill = Qt.binding(function() { return body.island.pill_fill })
                }
            }
        }
    }
}
