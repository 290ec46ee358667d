import QtQuick

// The "curved" shape's four corner pieces: on each side of the pill's top a
// concave fillet in the pill's colour, traced by a faint line, joining the
// pill's side to the screen's top edge. They follow the pill and fade with it.
Item {
    id: corners
    required property var island

    CurvedCorner {
        objectName: "curved_corner_fill_left"
        x: corners.island.pill_x - 11; y: corners.island.pill_y + 1
        opacity: corners.island.pill_opacity
        side: "left"; fill_color: corners.island.pill_fill
    }
    CurvedCorner {
        objectName: "curved_corner_line_left"
        x: corners.island.pill_x - 11; y: corners.island.pill_y + 1
        opacity: corners.island.pill_opacity
        side: "left"; line: true
    }
    CurvedCorner {
        objectName: "curved_corner_fill_right"
        x: corners.island.pill_x + corners.island.effective_pill_width - 1; y: corners.island.pill_y + 1
        opacity: corners.island.pill_opacity
        side: "right"; fill_color: corners.island.pill_fill
    }
    CurvedCorner {
        objectName: "curved_corner_line_right"
        x: corners.island.pill_x + corners.island.effective_pill_width - 1; y: corners.island.pill_y + 1
        opacity: corners.island.pill_opacity
        side: "right"; line: true
    }
}
