import QtQuick
import ".."

// The two pause bars of the start/pause button.
IconShape {
    fill_color: "#FFAE00"
    paths: ["M 6.5 5 L 10.7 5 L 10.7 19 L 6.5 19 Z", "M 13.3 5 L 17.5 5 L 17.5 19 L 13.3 19 Z"]
}
