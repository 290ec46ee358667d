import QtQuick

// A video camera with a red dot, while a camera is in use.
Item {
    objectName: "camera_indicator"
    width: 18
    implicitWidth: 18
    height: 18
    y: 2

    FittedPath {
        objectName: "camera_glyph"
        width: 18
        height: 18
        path: "M 17 10.5 L 17 7 C 17 6.45 16.55 6 16 6 L 4 6 C 3.45 6 3 6.45 3 7 L 3 17 "
              + "C 3 17.55 3.45 18 4 18 L 16 18 C 16.55 18 17 17.55 17 17 L 17 13.5 L 21 17.5 L 21 6.5 Z"
        fill_color: "#B2FFFFFF"
    }

    Rectangle {
        objectName: "camera_dot"
        x: 13
        y: 3
        width: 5
        height: 5
        radius: 2.5
        color: "#FF3B30"
    }
}
