import QtQuick

// The short alert that the island's alert_kind names; built anew (and its
// animation replayed) each time the kind changes. A kind that names no view
// shows nothing.
Item {
    id: alert
    required property var island
    readonly property string kind: island.state.alert_kind
    readonly property Item shown: charger_in.item ?? charger_out.item ?? low_battery.item
                                  ?? unlock.item ?? keys.item ?? null

    objectName: "transient_alert"
    width: shown ? shown.width : 0
    implicitWidth: width
    height: 22

    // At most one view exists and the element is as wide as it, so the view
    // sits flush against the right end, at the y it sets itself.
    Loader {
        id: charger_in
        active: alert.kind === "charger_in"
        sourceComponent: ChargerInAlert {}
    }
    Loader {
        id: charger_out
        active: alert.kind === "charger_out"
        sourceComponent: ChargerOutAlert {}
    }
    Loader {
        id: low_battery
        active: alert.kind === "low_battery"
        sourceComponent: LowBatteryAlert { island: alert.island }
    }
    Loader {
        id: unlock
        active: alert.kind === "unlock"
        sourceComponent: UnlockAlert {}
    }
    Loader {
        id: keys
        active: alert.kind === "keys"
        sourceComponent: KeysAlert { island: alert.island }
    }
}
