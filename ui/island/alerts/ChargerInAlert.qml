import QtQuick

// Charger connected: a red ring contracts and fades while a red bolt grows
// (with a little overshoot) in its middle; played once when the view is built.
Item {
    id: view
    property real ring_scale: 1
    property real ring_alpha: 1
    property real bolt_scale: 0
    readonly property var ring_easing: [0.66, 0, 0.34, 1, 1, 1]
    readonly property var bolt_easing: [0.34, 1.56, 0.64, 1, 1, 1]

    objectName: "charger_in_alert"
    width: 22
    height: 22
    implicitWidth: 22
    y: 2

    Rectangle {
        objectName: "charger_in_ring"
        readonly property real size: 20 * view.ring_scale
        width: size
        height: size
        x: (22 - size) / 2
        y: (22 - size) / 2
        radius: size / 2
        color: "transparent"
        border.width: 1.8
        border.color: Qt.rgba(0xEC / 255, 0x1C / 255, 0x24 / 255,
                              Math.floor(Math.min(Math.max(view.ring_alpha * 255, 0), 255)) / 255)
    }

    FittedPath {
        objectName: "charger_in_bolt"
        readonly property real size: 22 * view.bolt_scale
        width: size
        height: size
        x: (22 - size) / 2
        y: (22 - size) / 2
        view_box: [0, 0, 500, 500]
        path: "M 315.893 91.991 L 193.203 259.378 L 241.909 259.378 L 182.654 397.009 L 182.615 397.009 "
              + "L 305.305 229.621 L 256.598 229.621 L 315.853 91.991 L 315.893 91.991 Z"
        fill_color: "#EC1C24"
    }

    ParallelAnimation {
        running: true
        NumberAnimation { target: view; property: "ring_scale"; from: 1; to: 0.62; duration: 950
                          easing.type: Easing.Bezier; easing.bezierCurve: view.ring_easing }
        NumberAnimation { target: view; property: "ring_alpha"; from: 1; to: 0; duration: 950
                          easing.type: Easing.Bezier; easing.bezierCurve: view.ring_easing }
        NumberAnimation { target: view; property: "bolt_scale"; from: 0; to: 1; duration: 950
                          easing.type: Easing.Bezier; easing.bezierCurve: view.bolt_easing }
    }
}
