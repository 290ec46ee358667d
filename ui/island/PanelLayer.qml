import QtQuick

// One of the nine panel layers: slides and fades with the tab change and
// shows its panel only while the panel is active or sliding out. Its content
// is clipped to the layer.
Item {
    id: layer

    required property var host
    property string panel_id
    property real base_x: 0

    readonly property bool active_panel: host.island.active_tab === panel_id
    readonly property bool previous_panel: host.island.previous_tab === panel_id
    readonly property bool present: active_panel || previous_panel
    default property alias content: gate.data

    x: active_panel ? base_x
       : previous_panel ? base_x + host.exit_offset
       : base_x + host.enter_offset
    Behavior on x {
        NumberAnimation { duration: 560; easing.type: Easing.Bezier; easing.bezierCurve: [0.16, 1, 0.3, 1, 1, 1] }
    }
    opacity: active_panel ? 1 : 0
    Behavior on opacity {
        NumberAnimation { duration: 340; easing.type: Easing.Bezier; easing.bezierCurve: [0.16, 1, 0.3, 1, 1, 1] }
    }
    // Drawn as one layer only while it fades, so overlapping children do not
    // show through each other.
    layer.enabled: present && opacity > 0 && opacity < 1
    clip: true

    Item {
        id: gate
        objectName: layer.objectName + "_gate"
        width: layer.width
        height: layer.height
        visible: layer.present
    }
}
