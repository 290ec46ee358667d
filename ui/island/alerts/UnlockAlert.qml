import QtQuick

// The screen was unlocked: a green padlock that opens once when the view is
// built. The body and keyhole slide left while the keyhole narrows to a slot;
// the closed shackle fades out as the open one fades in and swings up-left.
Item {
    id: view
    property real lock_shift: 0
    property real keyhole_width: 5
    property real closed_shackle_opacity: 1
    property real open_shackle_opacity: 0
    property real open_shackle_dx: 3
    property real open_shackle_y: 0
    readonly property var slide_easing: [0.333, 0, 0, 1, 1, 1]
    readonly property var narrow_easing: [0.333, 0, 0.667, 1, 1, 1]
    readonly property var fade_easing: [0, 0, 0.58, 1, 1, 1]

    objectName: "unlock_alert"
    width: 24
    height: 20
    implicitWidth: 24
    y: 2

    Item {
        objectName: "unlock_closed_shackle"
        x: view.lock_shift + 3
        y: 0
        width: 18
        height: 12
        opacity: view.closed_shackle_opacity
        FittedPath {
            anchors.fill: parent
            view_box: [0, 0, 58.22, 57.61]
            path: "M 29.83 0 C 29.83 0 29.82 0 29.81 0 L 29.22 0 L 29 0 L 28.41 0 C 28.4 0 28.39 0 28.39 0 "
                  + "C 12.71 0 0 12.71 0 28.39 L 0 50.599 C 0 52.189 0.65 53.619 1.69 54.649 "
                  + "C 2.73 55.689 4.16 56.329 5.74 56.329 C 8.91 56.329 11.48 53.759 11.48 50.589 L 11.48 28.39 "
                  + "C 11.49 19.04 19.08 11.47 28.42 11.48 L 29 11.48 L 29.22 11.48 L 29.8 11.48 "
                  + "C 39.14 11.47 46.73 19.04 46.74 28.39 L 46.74 51.87 C 46.74 55.04 49.31 57.61 52.48 57.61 "
                  + "C 54.06 57.61 55.49 56.97 56.53 55.93 C 57.57 54.9 58.22 53.47 58.22 51.88 L 58.22 28.39 "
                  + "C 58.22 12.71 45.51 0 29.83 0 Z"
            fill_color: "#00FF88"
        }
    }

    Item {
        objectName: "unlock_open_shackle"
        x: view.open_shackle_dx + view.lock_shift
        y: view.open_shackle_y
        width: 18
        height: 16
        opacity: view.open_shackle_opacity
        FittedPath {
            anchors.fill: parent
            path: "M 8 13 L 8 8 C 8 5.2 10.2 3 13 3 C 15.8 3 18 5.2 18 8"
            stroke_color: "#00FF88"
            stroke_width: 3
        }
    }

    Rectangle {
        objectName: "unlock_body"
        x: view.lock_shift + 2
        y: 8
        width: 20
        height: 13
        radius: 3
        color: "#00FF88"
    }

    Rectangle {
        objectName: "unlock_keyhole"
        x: (24 - view.keyhole_width) / 2 + view.lock_shift
        y: 12
        width: view.keyhole_width
        height: 7
        radius: view.keyhole_width / 2
        color: "#FFFFFF"
    }

    ParallelAnimation {
        running: true
        NumberAnimation { target: view; property: "lock_shift"; from: 0; to: -4; duration: 900
                          easing.type: Easing.Bezier; easing.bezierCurve: view.slide_easing }
        NumberAnimation { target: view; property: "keyhole_width"; from: 5; to: 1; duration: 900
                          easing.type: Easing.Bezier; easing.bezierCurve: view.narrow_easing }
        NumberAnimation { target: view; property: "closed_shackle_opacity"; from: 1; to: 0; duration: 360
                          easing.type: Easing.Bezier; easing.bezierCurve: view.fade_easing }
        NumberAnimation { target: view; property: "open_shackle_opacity"; from: 0; to: 1; duration: 480
                          easing.type: Easing.Bezier; easing.bezierCurve: view.fade_easing }
        NumberAnimation { target: view; property: "open_shackle_dx"; from: 3; to: -2; duration: 900
                          easing.type: Easing.Bezier; easing.bezierCurve: view.slide_easing }
        NumberAnimation { target: view; property: "open_shackle_y"; from: 0; to: -5; duration: 900
                          easing.type: Easing.Bezier; easing.bezierCurve: view.slide_easing }
    }
}
