import QtQuick
import ".."

// The look every island popup shares: a soft shadow under an opaque dark rounded box
// with a thin light border. Its children lie in the box. Neither takes the
// pointer, so a click on the frame or the padding reaches the backdrop.
Item {
    id: frame
    default property alias content: box.data

    BoxShadow {
        width: frame.width
        height: frame.height
        radius: 8
        blur: 16
        color: "#7F000000"
    }
    Rectangle {
        id: box
        objectName: "menu_frame_box"
        width: frame.width
        height: frame.height
        radius: 8
        // Opaque: nothing under a menu shows through its rows.
        color: "#121212"
        border.width: 1
        border.color: "#14FFFFFF"
    }
}
