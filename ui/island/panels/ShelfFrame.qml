import QtQuick
import "../../common"
import Lumox
import ".."
import "../shelf"

// The frame of the file shelf: the share zone (dashed frame, provider circle,
// provider label, status line) and the shelf zone (dashed frame, header and
// the list area holding the drop zone or the list of files). The pieces
// inside come from the shelf's own components, each in its slot.
Item {
    id: shelf

    required property var host
    readonly property var island: host.island
    readonly property int row_count: island.shelf_items ? island.shelf_items.length : 0
    readonly property color provider_color: island.share_provider === "localsend" ? "#00D1B2"
                                            : island.share_provider === "quickshare" ? "#1A73E8" : "#8A2BE2"

    // Shelf row: padding 4 top and bottom, spacing 16; share zone 160, shelf zone the rest.
    readonly property var cells: Ui.box(width, 0, 0, 16, "stretch",
                                        [{ min: 160, max: 160, preferred: 160 }, { min: 0, preferred: 512 }])

    width: host.content_width
    height: 186

    function tint_of(c) { return c.toString().substring(1) }

    // --- share zone --------------------------------------------------------
    PressArea {
        name: "Share"
        id: share_zone
        objectName: "share_zone"
        x: shelf.cells[0][0]
        y: 4
        width: shelf.cells[0][1]
        height: 178
        hoverEnabled: true
        onActivated: shelf.island.invoke_share_provider_cycle()

        Image {
            objectName: "share_zone_frame"
            anchors.fill: parent
            sourceSize: Qt.size(width, height)
            source: "image://icon/share_frame.svg?tint=" + (shelf.island.drop_over_share ? shelf.tint_of(shelf.provider_color) : "FFFFFF")
            opacity: shelf.island.drop_over_share ? 1 : 38 / 255
            Accessible.role: Accessible.Graphic
            Accessible.name: ""
        }
        Loader {
            active: shelf.island.drop_over_share
            anchors.fill: parent
            sourceComponent: Component { ShareDropHighlight {} }
        }

        // Content column: padding 8 left and right, spacing 12, centred.
        Item {
            id: share_column
            width: 160
            height: 178
            readonly property bool status_shown: shelf.island.share_status_text !== ""
            property real circle_size: share_zone.containsMouse ? 76 : 72
            Behavior on circle_size {
                NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: [0.34, 1.56, 0.64, 1, 1, 1] }
            }
            readonly property var rows: Ui.box(178, 0, 0, 12, "center",
                                               [{ min: circle_size, max: circle_size, preferred: circle_size },
                                                { min: provider_label.implicitHeight, max: provider_label.implicitHeight, preferred: provider_label.implicitHeight }]
                                               .concat(status_shown ? [{ min: status_slot.height, max: status_slot.height, preferred: status_slot.height }] : []))

            Rectangle {
                id: circle
                objectName: "provider_circle"
                x: (160 - width) / 2
                y: share_column.rows[0][0]
                width: share_column.circle_size
                height: width
                radius: width / 2
                color: "#181818"
                border.width: 1
                border.color: share_zone.containsMouse ? Qt.rgba(1, 1, 1, 51 / 255) : Qt.rgba(1, 1, 1, 20 / 255)
                Behavior on border.color {
                    ColorAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: [0.34, 1.56, 0.64, 1, 1, 1] }
                }
                Repeater {
                    model: ["localsend", "quickshare", "kdeconnect"]
                    delegate: Loader {
                        id: provider_slot
                        required property string modelData
                        active: shelf.island.share_provider === modelData
                        anchors.fill: parent
                        sourceComponent: Component { ShareProviderIcon { provider: provider_slot.modelData } }
                    }
                }
            }
            Text {
                id: provider_label
                objectName: "provider_label"
                x: 8
                y: share_column.rows[1][0]
                width: 144
                text: shelf.island.share_provider_label
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.weight: Font.ExtraBold
                color: "#FFFFFF"
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Loader {
                id: status_slot
                active: share_column.status_shown
                x: 8
                y: share_column.status_shown ? share_column.rows[2][0] : 0
                width: 144
                sourceComponent: Component { ShareStatusLine { host: shelf.host } }
            }
        }
    }

    // --- shelf zone --------------------------------------------------------
    Item {
        id: shelf_zone
        objectName: "shelf_zone"
        x: shelf.cells[1][0]
        y: 4
        width: shelf.cells[1][1]
        height: 178

        readonly property bool has_rows: shelf.row_count > 0
        // Vertical layout: padding 8, spacing 6; the header while there are rows, then the list area.
        readonly property var rows: Ui.box(178, 8, 8, 6, "stretch",
                                           (has_rows ? [{ min: header_slot.height, max: header_slot.height, preferred: header_slot.height }] : [])
                                           .concat([{ min: 0 }]))

        Image {
            objectName: "shelf_zone_frame"
            anchors.fill: parent
            sourceSize: Qt.size(width, height)
            source: "image://icon/shelf_frame.svg?tint=" + (shelf.island.drop_over_shelf ? "00FF88" : "FFFFFF")
            opacity: shelf.island.drop_over_shelf ? 1 : 38 / 255
            Accessible.role: Accessible.Graphic
            Accessible.name: ""
        }
        Loader {
            active: shelf.island.drop_over_shelf
            anchors.fill: parent
            sourceComponent: Component { ShelfDropHighlight {} }
        }
        Loader {
            id: header_slot
            objectName: "shelf_header_slot"
            active: shelf_zone.has_rows
            x: 8
            y: 8
            width: shelf_zone.width - 16
            // Its own height.
            sourceComponent: Component {
                ShelfHeader {
                    host: shelf.host
                    onClear_clicked: shelf.island.invoke_shelf_clear()
                }
            }
        }
        Item {
            id: list_area
            objectName: "shelf_list_area"
            x: 8
            y: shelf_zone.rows[shelf_zone.rows.length - 1][0]
            width: shelf_zone.width - 16
            height: shelf_zone.rows[shelf_zone.rows.length - 1][1]

            // The whole-shelf menu opens by the pointer: the fixed offsets turn
            // the content area's position into the island's popup position
            // (the content area lies 176 pixels right of the panel's edge).
            MouseArea {
                objectName: "shelf_content_touch_area"
                anchors.fill: parent
                acceptedButtons: Qt.RightButton
                onPressed: mouse => shelf.host.open_shelf_panel_menu({ x: mouse.x + 176, y: mouse.y + 24 })
                // For a screen reader a button whose press opens that menu.
                Accessible.role: Accessible.Button
                Accessible.name: "Shelf Menu"
                Accessible.onPressAction: shelf.host.open_shelf_panel_menu({ x: 176 + 16, y: 24 + 16, from_keys: true })
            }
            Loader {
                objectName: "shelf_drop_zone_slot"
                active: !shelf_zone.has_rows
                anchors.fill: parent
                sourceComponent: Component { ShelfDropZone {} }
            }
            Loader {
                id: shelf_list
                objectName: "shelf_list_slot"
                active: shelf_zone.has_rows
                anchors.fill: parent
                sourceComponent: Component {
                    ShelfList {
                        host: shelf.host
                        onOpen_clicked: path => shelf.island.invoke_shelf_open_file(path)
                        onCopy_clicked: path => shelf.island.invoke_shelf_copy_path(path)
                        onRemove_clicked: id => shelf.island.invoke_shelf_remove_item(id)
                        onRow_menu_requested: request => shelf.host.open_shelf_row_menu(request)
                    }
                }
            }
        }
    }
}
