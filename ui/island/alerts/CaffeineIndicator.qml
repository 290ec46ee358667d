import QtQuick

// A coffee cup with an amber dot, while keep-awake is on.
Item {
    objectName: "caffeine_indicator"
    width: 18
    implicitWidth: 18
    height: 18
    y: 2

    Image {
        objectName: "caffeine_cup"
        width: 18
        height: 18
        sourceSize: Qt.size(18, 18)
        source: "image://icon/keep_awake.svg?tint=F5C16C"
        Accessible.role: Accessible.Graphic
        Accessible.name: ""
    }

    Rectangle {
        objectName: "caffeine_dot"
        x: 13
        y: 1
        width: 5
        height: 5
        radius: 2.5
        color: "#F5C16C"
    }
}
