import QtQuick

// A card of rows: a rounded box with a section title block at its top, then
// the rows given as its children, stacked without spacing at the card's
// width. Put a RowDivider between two rows, none after the last.
Rectangle {
    id: card

    property string title: ""
    default property alias rows: column.data

    implicitHeight: (title_block.visible ? title_block.height : 0) + column.implicitHeight
    height: implicitHeight
    radius: 20
    color: "#05FFFFFF"
    // A section of its page: a reader hears it as a group by its title.
    Accessible.role: Accessible.Grouping
    Accessible.name: card.title
    Accessible.ignored: card.title === ""
    border.width: 1
    border.color: "#0CFFFFFF"

    Item {
        id: title_block
        width: card.width
        height: 28 + title_text.implicitHeight + 18
        visible: card.title !== ""

        Text {
            id: title_text
            objectName: "card_title"
            x: 30
            y: 28
            width: card.width - 60
            text: card.title
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: 900
            color: "#FFFFFF"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Column {
        id: column
        y: title_block.visible ? title_block.height : 0
        width: card.width
    }
}
