import QtQuick
import Lumox

// One meter card of the stats tab: icon, label and value on the header line,
// the history graph (a filled area under a line) below it. The area is fitted
// to the graph by its own bounds, and the line by the same bounds so that it
// lies on the area's top edge. The graph is painted antialiased by its own
// item, redrawn once per update.
Rectangle {
    id: card

    property string label
    property color tint
    property string icon_file
    property alias value_text: value.text
    // The graph reads its meter's history paths from the source itself.
    property alias history_source: graph.history_source
    property alias meter: graph.meter
    // What lies under the card (the pill's fill); transparent where unknown.
    property color backdrop: "transparent"

    // Horizontal size information for the card row: 12 + header + 12.
    readonly property real header_width: 14 + 6 + label_text.implicitWidth + value.implicitWidth
    readonly property real preferred_width: 12 + header_width + 12

    // The card's see-through fill and edge. Over an opaque pill they are
    // laid over the pill here, the same pixels as opaque colours: the
    // software painter writes an opaque fill straight into the window, where
    // it splits a see-through one as tall as the card across Qt's pool, and
    // the card is drawn again whenever its width follows its value's.
    readonly property color fill: Qt.rgba(0x0A / 255, 0x0A / 255, 0x0A / 255, 242 / 255)
    readonly property color edge: Qt.rgba(1, 1, 1, 15 / 255)
    readonly property bool on_opaque: backdrop.a === 1

    color: on_opaque ? Qt.tint(backdrop, fill) : fill
    border.width: 1
    border.color: on_opaque ? Qt.tint(backdrop, edge) : edge
    radius: 12

    // Vertical layout: padding 12, spacing 8; the header (20) and the graph.
    readonly property var rows: Ui.box(height, 12, 12, 8, "stretch",
                                       [{ min: 20, max: 20, preferred: 20 }, { min: 0 }])
    readonly property real inner_width: width - 24

    Item {
        id: header
        objectName: card.objectName + "_header"
        x: 12
        y: card.rows[0][0]
        width: card.inner_width
        height: 20
        readonly property real group_width: 14 + 6 + label_text.implicitWidth
        readonly property var cells: Ui.box(width, 0, 0, 0, "space-between",
                                            [{ min: group_width, max: group_width, preferred: group_width },
                                             { min: value.implicitWidth, max: value.implicitWidth, preferred: value.implicitWidth }])

        Image {
            objectName: card.objectName + "_icon"
            x: header.cells[0][0]
            y: 3
            width: 14
            height: 14
            sourceSize: Qt.size(28, 28)
            source: "image://icon/" + card.icon_file + "?tint=" + card.tint.toString().substring(1)
            smooth: true
            Accessible.role: Accessible.Graphic
            Accessible.name: ""
        }
        Text {
            id: label_text
            objectName: card.objectName + "_label"
            x: header.cells[0][0] + 20
            height: 20
            text: card.label
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.ExtraBold
            color: "#FFFFFF"
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: value
            objectName: card.objectName + "_value"
            x: header.cells[1][0]
            height: 20
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.ExtraBold
            color: "#FFFFFF"
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // Fitted to its box by the graph itself as it paints. On an opaque pill
    // the graph paints the card's colour (the pill and the card) under it
    // too, so that its change each second draws nothing beneath it again.
    HistoryGraph {
        id: graph
        objectName: card.objectName + "_graph"
        x: 12
        y: card.rows[1][0]
        width: card.inner_width
        height: card.rows[1][1]
        tint: card.tint
        backdrop: card.on_opaque ? [card.color] : []
    }
}
