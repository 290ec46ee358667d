import QtQuick

// The 1 px line after each world clock card.
Rectangle {
    height: 1
    color: "#0CFFFFFF"
}
