#pragma once
// Path data fitted to a box: a path element without a view box is drawn
// scaled so that its own bounding box fills the element. The history graphs
// rely on that (Qt's shapes draw path data as it stands), and the stroke must
// keep its width, so the coordinates are transformed rather than the shape.
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <optional>
#include <vector>

namespace lumox::ui {

struct PathBounds {
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
    bool operator==(const PathBounds&) const = default;
};

// Bounds of absolute move/line/close path data ("M 0 95 L 50 40 L 100 100 Z",
// commas or blanks between numbers, commands repeated implicitly). Empty when
// the data has no point or uses a command this parser does not know.
std::optional<PathBounds> path_bounds(const QString& data);

// The same path mapped so that its bounds fill width x height. An axis whose
// extent is zero is not stretched: its points land at 0 on that axis. Empty
// text for data without points or that cannot be read.
QString fit_path(const QString& data, double width, double height);

// The same path mapped by the bounds of another path instead of its own. A
// history graph fits its line by its area's bounds, so that the line lies on
// the area's top edge (fitted by its own bounds, the line would span the whole
// height while the area's box also reaches down to y 100). Empty text when
// either path has no points or cannot be read.
QString fit_path_by(const QString& data, const QString& reference, double width, double height);

// The path data as a painter path (subpaths closed where the data closes
// them). Empty for data without points or that cannot be read.
std::optional<QPainterPath> painter_path(const QString& data);

// The path data as the lines a pen follows: one per subpath, in order, each
// closed where the data closes it (a line after a close starts where the
// closed one started, as in a painter path). Empty for data without points
// or that cannot be read.
struct PathPolyline {
    QPolygonF points;
    bool closed = false;
};
std::optional<std::vector<PathPolyline>> path_polylines(const QString& data);

// painter_path(fit_path_by(data, ...)) without the text between: the path
// mapped so that the bounds `by` fill width x height, point for point the
// same numbers.
std::optional<QPainterPath> fitted_painter_path(const QString& data, const PathBounds& by, double width,
                                                double height);

// A meter value as the stats cards show it: rounded to one decimal place,
// halves away from zero, written in its shortest form, then "%".
QString percent_text(double value);

}  // namespace lumox::ui
