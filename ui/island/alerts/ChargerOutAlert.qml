import QtQuick

// Charger unplugged: a white plug outline.
Item {
    objectName: "charger_out_alert"
    width: 18
    height: 18
    implicitWidth: 18
    y: 2

    FittedPath {
        objectName: "charger_out_plug"
        anchors.fill: parent
        path: "M 18 10 L 14 10 L 14 4 L 10 4 L 10 10 L 6 10 C 4.9 10 4 10.9 4 12 L 4 14 C 4 15.1 4.9 16 6 16 "
              + "L 9 16 L 9 20 L 15 20 L 15 16 L 18 16 C 19.1 16 20 15.1 20 14 L 20 12 C 20 10.9 19.1 10 18 10 Z"
        stroke_color: "#FFFFFF"
        stroke_width: 2
    }
}
