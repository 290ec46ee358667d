import QtQuick
import "../alerts"

// The alert area at the right end of the collapsed pill: the transient alert
// while the island's alert_kind is set, else the persistent indicator of the
// moment. A row as wide as the pill, shifted 15 to the left, so whatever it
// shows ends 15 before the pill's right edge. Nothing here takes input: a
// click goes through to the pill's content and expands the island.
Item {
    id: hud
    required property var island
    readonly property bool transient_shown: island.state.alert_kind !== ""

    objectName: "alert_hud"
    height: 22

    Loader {
        objectName: "persistent_indicator_loader"
        active: !hud.transient_shown
        x: hud.width - width
        sourceComponent: PersistentIndicator { island: hud.island }
    }
    Loader {
        objectName: "transient_alert_loader"
        active: hud.transient_shown
        x: hud.width - width
        sourceComponent: TransientAlert { island: hud.island }
    }
}
