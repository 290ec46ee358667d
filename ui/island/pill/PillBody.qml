import QtQuick
import "../../common"
import Lumox
import ".."

// The pill layer: background with its border and corners, and the clip that
// holds the resting content (collapsed) or the expanded content.
Item {
    id: body
    required property var island
    readonly property var state_object: island.state
    property bool content_built: false
    // How long the expanded content stays built while the island is closed:
    // reopened within it, the island shows it at once; after it the panels
    // are dropped and their memory given back (a closed island holds only
    // the pill). Kept over the pauses of ordinary use, and while the pointer
    // rests on the pill.
    property int release_delay: 20000

    Connections {
        target: body.state_object
        function onContent_visibleChanged() {
            if (body.state_object.content_visible) body.content_built = true
        }
    }
    Component.onCompleted: {
        if (state_object.content_visible)
            content_built = true
        up = true
    }
    // Whether the pill is made (content wanted later is built in pieces).
    property bool up: false

    readonly property bool content_idle: content_built && !state_object.content_visible && !state_object.pill_hovered
    onContent_idleChanged: content_idle ? release_timer.restart() : release_timer.stop()
    Timer {
        id: release_timer
        objectName: "content_release_timer"
        interval: body.release_delay
        onTriggered: {
            body.content_built = false
            Ui.return_unused_memory()
        }
    }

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
            // content shows and kept while
            // the island is in use (the gate hides it), so an island that is
            // never opened, or closed for a while, does not hold the panels.
            LoadByAddress {
                id: panel_host_loader
                objectName: "panel_host_loader"
                anchors.fill: parent
                file: Qt.resolvedUrl("../PanelHost.qml")
                initial: ({ island: body.state_object })
                wanted: body.content_built
                keep: false
                // When the content shows, as at the first opening: built
                // ahead (on the pointer's arrival), it would hold the hover
                // countdown for as long as it takes to build. Built a piece
                // at a time between the events (the island opening meanwhile,
                // the content showing once it is whole), so that the UI
                // thread keeps answering input, a drag and the display
                // server's pings; at once only with the pill itself.
                onAbout_to_load: asynchronous = body.up
                onLoaded: {
                    item.pill_x = Qt.binding(function() { return body.island.pill_x })
                    item.pill_y = Qt.binding(function() { return body.island.pill_y })
                    item.pill_fill = Qt.binding(function() { return body.island.pill_fill })
                }
            }
        }
    }
}
