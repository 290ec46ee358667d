import QtQuick

// A page's head: its title over the header card, then 12 px more than the
// page's own spacing of 16 before the first card.
Column {
    id: head

    property alias title: title.text
    property alias heading: header.heading
    property alias heading_color: header.heading_color
    property alias description: header.description

    // As wide as what holds it unless the page says otherwise.
    width: parent ? parent.width : 0
    spacing: 16
    bottomPadding: 12 + 16

    PageTitle {
        id: title
        objectName: "page_title"
        width: head.width
    }
    PageHeader {
        id: header
        width: head.width
    }
}
