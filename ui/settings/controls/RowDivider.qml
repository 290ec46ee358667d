import QtQuick

// The thin line between two rows of a card, inset 30 px at both ends.
Item {
    // As wide as what holds it unless the page says otherwise.
    width: parent ? parent.width : 0
    implicitHeight: 1
    height: 1

    Rectangle {
        x: 30
        width: Math.max(0, parent.width - 60)
        height: 1
        color: "#0CFFFFFF"
    }
}
