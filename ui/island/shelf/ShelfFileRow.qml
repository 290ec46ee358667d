import QtQuick
import Lumox
import "../../common"
import "../../common/menu_keys.js" as MenuKeys

// One file on the shelf: its picture, video or file glyph, its name and
// size, and the "×", "Open", "Copy" and "Remove" buttons. A right press
// anywhere else on the card asks for the item menu. The card only shows its
// record and raises its signals; the picture arrives decoded by the image
// loader off the UI thread.
Rectangle {
    id: card

    property var item: ({})
    property int index: -1

    signal open_clicked(string path)
    signal copy_clicked(string path)
    signal remove_clicked(string id)
    // from_keys: asked for from the keyboard or by a screen reader.
    signal menu_requested(string id, string path, int index, real x, real y, bool from_keys)

    readonly property bool is_image: !!item.is_image
    readonly property bool is_video: !!item.is_video && !is_image
    readonly property string thumbnail: item.has_thumbnail ? item.thumbnail : ""

    objectName: "shelf_card"
    y: 8
    width: 138
    height: 94
    color: Qt.rgba(1, 1, 1, 7 / 255)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 20 / 255)
    radius: 8

    // Top row, text block and button row: padding 6, space-between.
    readonly property var rows: Ui.box(94, 6, 6, 4, "space-between",
                                       [{ min: 16, max: 16, preferred: 16 },
                                        { min: text_block.height, max: text_block.height, preferred: text_block.height },
                                        { min: 16, max: 16, preferred: 16 }])

    // For the keyboard and screen readers the card is a button named by its
    // file whose press (Space, Enter, the Menu key) opens the item menu; the
    // Menu key on one of its buttons opens it too.
    function request_menu_from_keys() {
        card.menu_requested(card.item.id, card.item.path, card.index, card.width / 2, card.height / 2, true)
    }
    Keys.onPressed: event => {
        if (MenuKeys.asks_for_menu(event)) {
            card.request_menu_from_keys()
            event.accepted = true
        }
    }
    PressArea {
        objectName: "shelf_card_body"
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        name: card.item.name || ""
        has_menu: true
        ring_radius: 8
        onPressed: mouse => card.menu_requested(card.item.id, card.item.path, card.index, mouse.x, mouse.y, false)
        onActivated: card.request_menu_from_keys()
        onMenu_requested: card.request_menu_from_keys()
    }

    Loader {
        objectName: "shelf_card_backdrop"
        active: card.is_image
        width: 138
        height: 94
        sourceComponent: Component {
            Image {
                objectName: "shelf_card_backdrop_picture"
                opacity: 0.15
                source: card.thumbnail
                asynchronous: true
                fillMode: Image.PreserveAspectCrop
                sourceSize: Qt.size(276, 188)
                smooth: true
                Accessible.role: Accessible.Graphic
                Accessible.name: ""
                // Not rounded by the software painter, which runs no mask
                // shader: a faint backdrop, and a photo is not decoded twice.
                layer.enabled: status === Image.Ready && !Ui.software_painting
                readonly property real mask_radius: 7
                layer.effect: Ui.software_painting ? null : Qt.createComponent("../effects/RoundedMask.qml")
            }
        }
    }

    // --- top row: the icon box and the close button ---------------------------
    Item {
        x: 6
        y: card.rows[0][0]
        width: 126
        height: 16

        Item {
            objectName: "shelf_card_icon_box"
            y: 1
            width: 14
            height: 14
            Loader {
                anchors.fill: parent
                sourceComponent: card.is_image ? thumbnail_icon : card.is_video ? video_icon : file_icon
            }
        }
        PressArea {
            id: close_button
            objectName: "shelf_card_close"
            x: 112
            width: 14
            height: 14
            name: "Remove " + (card.item.name || "")
            takes_right_press: true
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onActivated: card.remove_clicked(card.item.id)
            Text {
                x: (14 - width) / 2
                y: (14 - height) / 2
                text: "×"
                textFormat: Text.PlainText
                font.weight: Font.Bold
                font.pixelSize: close_button.containsMouse ? 16 : 14
                Behavior on font.pixelSize { NumberAnimation { duration: 100 } }
                color: close_button.containsMouse ? "#FF453A" : Qt.rgba(1, 1, 1, 0x66 / 255)
                Behavior on color { ColorAnimation { duration: 100 } }
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    // --- name and size ------------------------------------------------------
    Column {
        id: text_block
        x: 6
        y: card.rows[1][0]
        width: 126
        spacing: 1
        Text {
            objectName: "shelf_card_name"
            width: 126
            height: Math.min(implicitHeight, 14)
            text: card.item.name || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 10
            font.weight: Font.ExtraBold
            color: "#FFFFFF"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "shelf_card_size"
            width: 126
            text: card.item.size_text || ""
            textFormat: Text.PlainText
            font.pixelSize: 8
            color: Qt.rgba(1, 1, 1, 0x72 / 255)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // --- buttons: Open, Copy, Remove, space-between ----------------------------
    Item {
        id: button_row
        x: 6
        y: card.rows[2][0]
        width: 126
        height: 16
        readonly property var cells: Ui.box(126, 0, 0, 0, "space-between",
                                            [{ min: open_button.width, max: open_button.width, preferred: open_button.width },
                                             { min: copy_button.width, max: copy_button.width, preferred: copy_button.width },
                                             { min: remove_button.width, max: remove_button.width, preferred: remove_button.width }])
        ShelfCardButton {
            id: open_button
            objectName: "shelf_card_open"
            x: button_row.cells[0][0]
            label: "Open"
            onActivated: card.open_clicked(card.item.path)
        }
        ShelfCardButton {
            id: copy_button
            objectName: "shelf_card_copy"
            x: button_row.cells[1][0]
            label: "Copy"
            onActivated: card.copy_clicked(card.item.path)
        }
        ShelfCardButton {
            id: remove_button
            objectName: "shelf_card_remove"
            x: button_row.cells[2][0]
            label: "Remove"
            reader_name: "Remove " + (card.item.name || "") + " from Shelf"
            hover_color: "#FF453A"
            onActivated: card.remove_clicked(card.item.id)
        }
    }

    Component {
        id: thumbnail_icon
        Image {
            objectName: "shelf_card_thumbnail"
            source: card.thumbnail
            asynchronous: true
            fillMode: Image.PreserveAspectFit
            sourceSize: Qt.size(28, 28)
            smooth: true
            Accessible.role: Accessible.Graphic
            Accessible.name: ""
            // Not rounded by the software painter: two pixels at this size.
            layer.enabled: status === Image.Ready && !Ui.software_painting
            readonly property real mask_radius: 2
            layer.effect: Ui.software_painting ? null : Qt.createComponent("../effects/RoundedMask.qml")
        }
    }
    Component {
        id: video_icon
        Image {
            objectName: "shelf_card_video_glyph"
            sourceSize: Qt.size(28, 28)
            source: "image://icon/shelf_video.svg?tint=00FF88"
            Accessible.role: Accessible.Graphic
            Accessible.name: ""
        }
    }
    Component {
        id: file_icon
        Image {
            objectName: "shelf_card_file_glyph"
            sourceSize: Qt.size(28, 28)
            source: "image://icon/shelf_file.svg?tint=FFD700"
            Accessible.role: Accessible.Graphic
            Accessible.name: ""
        }
    }
}
