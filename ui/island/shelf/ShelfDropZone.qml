import QtQuick
import Lumox

// The empty shelf: the tray-with-arrow glyph above "Drop files here",
// centred in the content area.
Item {
    id: zone
    objectName: "shelf_drop_zone"

    readonly property var rows: Ui.box(height, 0, 0, 12, "center",
                                       [{ min: 32, max: 32, preferred: 32 },
                                        { min: prompt.implicitHeight, max: prompt.implicitHeight, preferred: prompt.implicitHeight }])

    Image {
        objectName: "shelf_drop_glyph"
        x: (zone.width - 32) / 2
        y: zone.rows[0][0]
        width: 32
        height: 32
        opacity: 0.5
        sourceSize: Qt.size(64, 64)
        source: "image://icon/drop_tray.svg?tint=FFFFFF"
        Accessible.role: Accessible.Graphic
        Accessible.name: ""
    }
    Text {
        id: prompt
        objectName: "shelf_drop_prompt"
        y: zone.rows[1][0]
        width: zone.width
        text: "Drop files here"
        textFormat: Text.PlainText
        font.pixelSize: 16
        font.weight: Font.ExtraBold
        color: "#888888"
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
