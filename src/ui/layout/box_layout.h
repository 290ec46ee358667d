#pragma once
// The one rule by which the island's horizontal and vertical boxes share out
// space. Pure functions so that the rule can be checked case by case; the QML
// side calls them through the UI helper singleton.
#include <limits>
#include <string_view>
#include <vector>

namespace lumox::ui {

// What a cell (or a whole layout) asks for along one axis.
struct LayoutInfo {
    double min = 0;
    double max = std::numeric_limits<double>::max();
    double preferred = 0;
    double min_percent = 0;
    double max_percent = 100;
    double stretch = 1;

    static LayoutInfo fixed(double size) {
        LayoutInfo info;
        info.min = info.max = info.preferred = size;
        return info;
    }
};

enum class Align { Stretch, Center, Start, End, SpaceBetween, SpaceAround, SpaceEvenly };

// "stretch", "center", "start", "end", "space-between", "space-around",
// "space-evenly"; anything else is stretch.
Align align_from_name(std::string_view name);

struct BoxSpec {
    double size = 0;           // the layout's own size along its axis
    double padding_start = 0;  // left or top
    double padding_end = 0;    // right or bottom
    double spacing = 0;
    Align align = Align::Stretch;
};

struct Span {
    double pos = 0;
    double size = 0;
    bool operator==(const Span&) const = default;
};

// Position and size of each cell along the axis, in cell order.
std::vector<Span> solve_box(const BoxSpec& box, const std::vector<LayoutInfo>& cells);

// The layout's size information for its parent, along its own axis and across it.
LayoutInfo box_info_along(const BoxSpec& box, const std::vector<LayoutInfo>& cells);
LayoutInfo box_info_across(double padding_start, double padding_end, const std::vector<LayoutInfo>& cells);

// Two records of one element combined: the larger minimum, minimum percent and
// preferred size, the smaller maximum, maximum percent and stretch.
LayoutInfo merge(const LayoutInfo& a, const LayoutInfo& b);

}  // namespace lumox::ui
