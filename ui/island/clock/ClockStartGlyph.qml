import QtQuick
import ".."

// The play triangle of the start/pause button.
IconShape {
    fill_color: "#FFAE00"
    paths: ["M 8 5.25 L 8 18.75 L 18.7 12 Z"]
}
