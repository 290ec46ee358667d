import QtQuick
import "../../common"
import Lumox

// The shelf's header line: the tray icon and "Shelf (n)" at the left, the
// "Clear All" button at the right, 8 pixels in from both ends.
Item {
    id: header
    required property var host
    readonly property var island: host.island
    readonly property int count: island.shelf_items ? island.shelf_items.length : 0

    signal clear_clicked()

    objectName: "shelf_header"
    height: 16

    // Row: padding 8, spacing 0, space-between.
    readonly property var cells: Ui.box(width, 8, 8, 0, "space-between",
                                        [{ min: title_group.width, max: title_group.width, preferred: title_group.width },
                                         { min: clear_button.width, max: clear_button.width, preferred: clear_button.width }])

    Row {
        id: title_group
        x: header.cells[0][0]
        height: 16
        spacing: 6
        Image {
            objectName: "shelf_header_icon"
            y: 2
            width: 12
            height: 12
            opacity: 0.6
            sourceSize: Qt.size(24, 24)
            source: "image://icon/shelf.svg?tint=FFFFFF"
            Accessible.role: Accessible.Graphic
            Accessible.name: ""
        }
        Text {
            objectName: "shelf_header_title"
            height: 16
            verticalAlignment: Text.AlignVCenter
            text: "Shelf (" + header.count + ")"
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.ExtraBold
            color: Qt.rgba(1, 1, 1, 0xD8 / 255)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    PressArea {
        name: "Clear All"
        id: clear_button
        objectName: "shelf_clear_all"
        x: header.cells[1][0]
        width: clear_label.implicitWidth
        height: 16
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onActivated: header.clear_clicked()

        Text {
            id: clear_label
            objectName: "shelf_clear_all_label"
            height: 16
            verticalAlignment: Text.AlignVCenter
            text: "Clear All"
            textFormat: Text.PlainText
            font.weight: Font.Bold
            font.pixelSize: clear_button.containsMouse ? 11 : 10
            Behavior on font.pixelSize { NumberAnimation { duration: 100 } }
            color: clear_button.containsMouse ? "#FF453A" : Qt.rgba(1, 1, 1, 0x66 / 255)
            Behavior on color { ColorAnimation { duration: 100 } }
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
