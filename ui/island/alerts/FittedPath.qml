import QtQuick
import QtQuick.Shapes
import Lumox

// One vector path fitted into the item's box: the view box [x, y, width,
// height] (for a path without one, pass the bounding box of its points) is
// scaled uniformly by the smaller of the ratios that fit it into the box
// reduced by the stroke width, and centred. An axis on which the view box has
// no extent sets no limit. The stroke is centred on the outline and keeps its
// width in pixels. Multisampled, since Qt's shapes are not anti-aliased by
// themselves.
Item {
    id: fitted

    property string path: ""
    property var view_box: [0, 0, 24, 24]
    property color fill_color: "transparent"
    property color stroke_color: "transparent"
    property real stroke_width: 0
    property int cap_style: ShapePath.FlatCap
    property int join_style: ShapePath.MiterJoin

    readonly property real view_width: view_box[2]
    readonly property real view_height: view_box[3]
    readonly property real factor: {
        const across = view_width > 0 ? (width - stroke_width) / view_width : Infinity
        const down = view_height > 0 ? (height - stroke_width) / view_height : Infinity
        const f = Math.min(across, down)
        return isFinite(f) ? Math.max(f, 0) : 1
    }
    // Where the view box's origin lands in the item.
    readonly property real origin_x: (width - view_width * factor) / 2 - view_box[0] * factor
    readonly property real origin_y: (height - view_height * factor) / 2 - view_box[1] * factor

    // The software painter draws shapes antialiased itself; its layers lose
    // them at a scale above 1.
    layer.enabled: !Ui.software_painting
    layer.samples: 4
    layer.smooth: true

    Shape {
        x: fitted.origin_x
        y: fitted.origin_y
        width: Math.max(fitted.view_width, 1)
        height: Math.max(fitted.view_height, 1)
        scale: fitted.factor
        transformOrigin: Item.TopLeft
        visible: fitted.factor > 0
        ShapePath {
            fillColor: fitted.fill_color
            strokeColor: fitted.stroke_width > 0 ? fitted.stroke_color : "transparent"
            strokeWidth: fitted.stroke_width > 0 && fitted.factor > 0 ? fitted.stroke_width / fitted.factor : -1
            capStyle: fitted.cap_style
            joinStyle: fitted.join_style
            PathSvg { path: fitted.path }
        }
    }
}
