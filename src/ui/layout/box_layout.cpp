/*
 * Works out where the cells of a row or column go along one axis, and sums up such a row for the
 * layout around it. solve_box clamps each cell's preferred size to its bounds, then either lets
 * share_room spread the leftover or missing room, or keeps the sizes and places the cells by
 * alignment. The box_info functions go the other way: they fold cells into one LayoutInfo, which
 * can serve as a cell one level up. No state is kept between calls.
 */
#include "ui/layout/box_layout.h"

#include <algorithm>
#include <cmath>

namespace lumox::ui {

namespace {

constexpr double kEpsilon = 1e-9;

struct Bounds {
    double min;
    double max;
};

// Shares `room` (positive: grow, negative: shrink) among the cells that can
// still move, in proportion to their stretch factors, or equally when none of
// the movable cells has a positive stretch. Repeats while room is left and a
// cell can still move, because a cell that hits its bound hands its share on.
void share_room(std::vector<double>& sizes, const std::vector<Bounds>& bounds,
                const std::vector<LayoutInfo>& cells, double room) {
    const bool grow = room > 0;
    // Sizes 10 and 10 with stretch 1 and 2, room 30 and a maximum of 15 on the second: round one
    // gives 20 and 15 and uses 15 of the room, round two gives the other 15 to the first cell,
    // which ends at 35.
    for (int round = 0; round < 64 && std::abs(room) > kEpsilon; ++round) {
        std::vector<size_t> movable;
        for (size_t i = 0; i < sizes.size(); ++i) {
            const bool can = grow ? sizes[i] < bounds[i].max - kEpsilon : sizes[i] > bounds[i].min + kEpsilon;
            if (can) movable.push_back(i);
        }
        if (movable.empty()) return;
        double weight_sum = 0;
        for (size_t i : movable) weight_sum += std::max(cells[i].stretch, 0.0);
        const bool equal = weight_sum <= 0;
        if (equal) weight_sum = static_cast<double>(movable.size());
        double used = 0;
        for (size_t i : movable) {
            const double weight = equal ? 1.0 : std::max(cells[i].stretch, 0.0);
            // A cell without stretch stands still while a stretching one can move; once those have
            // reached their bounds, a later round shares equally among the rest.
            if (weight <= 0) continue;
            double want = sizes[i] + room * weight / weight_sum;
            want = grow ? std::min(want, bounds[i].max) : std::max(want, bounds[i].min);
            used += want - sizes[i];
            sizes[i] = want;
        }
        if (std::abs(used) <= kEpsilon) return;
        room -= used;
    }
}

}  // namespace

Align align_from_name(std::string_view name) {
    if (name == "center") return Align::Center;
    if (name == "start") return Align::Start;
    if (name == "end") return Align::End;
    if (name == "space-between") return Align::SpaceBetween;
    if (name == "space-around") return Align::SpaceAround;
    if (name == "space-evenly") return Align::SpaceEvenly;
    return Align::Stretch;
}

std::vector<Span> solve_box(const BoxSpec& box, const std::vector<LayoutInfo>& cells) {
    const size_t n = cells.size();
    std::vector<Span> out(n);
    if (n == 0) return out;

    const double inner = box.size - box.padding_start - box.padding_end;
    const double spacings = box.spacing * static_cast<double>(n - 1);
    // Percentages count from the room left after paddings and spacings, so that cells adding up to
    // 100% fit. With size 200, paddings of 10 and two cells spaced by 20, this is 160, and two
    // cells of 50% take 80 each.
    const double a = inner - spacings;

    std::vector<Bounds> bounds(n);
    std::vector<double> sizes(n);
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const LayoutInfo& c = cells[i];
        const double emax = std::min(c.max, c.max_percent * a / 100.0);
        const double emin = std::max(c.min, c.min_percent * a / 100.0);
        // The minimum wins over a smaller maximum, which also keeps each pair of bounds in order
        // for share_room.
        bounds[i] = {emin, std::max(emin, emax)};
        sizes[i] = std::max(emin, std::min(c.preferred, emax));
        sum += sizes[i];
    }

    // Cells that overflow are shrunk whatever the alignment, so the switch below has no negative
    // room to place beyond rounding. When the minimums alone are too large, the cells run past the
    // end.
    if (box.align == Align::Stretch || sum + spacings > inner + kEpsilon) {
        share_room(sizes, bounds, cells, inner - (sum + spacings));
        double pos = box.padding_start;
        for (size_t i = 0; i < n; ++i) {
            out[i] = {pos, sizes[i]};
            pos += sizes[i] + box.spacing;
        }
        return out;
    }

    const double r = inner - sum;  // room without the spacings
    const double s = r - spacings;  // room with them
    double first = box.padding_start;
    double gap = box.spacing;
    // Two cells of 20 in an inner size of 100 leave r = 60. Space-between gives a gap of 60,
    // space-around a gap of 30 with 15 before the first cell, space-evenly 20 for both. These
    // three replace the box's spacing instead of adding to it.
    switch (box.align) {
        case Align::Start: break;
        case Align::End: first += s; break;
        case Align::Center: first += s / 2; break;
        case Align::SpaceBetween: gap = n > 1 ? r / static_cast<double>(n - 1) : 0; break;
        case Align::SpaceAround:
            gap = r / static_cast<double>(n);
            first += gap / 2;
            break;
        case Align::SpaceEvenly:
            gap = r / static_cast<double>(n + 1);
            first += gap;
            break;
        case Align::Stretch: break;
    }
    double pos = first;
    for (size_t i = 0; i < n; ++i) {
        out[i] = {pos, sizes[i]};
        pos += sizes[i] + gap;
    }
    return out;
}

LayoutInfo box_info_along(const BoxSpec& box, const std::vector<LayoutInfo>& cells) {
    LayoutInfo info;
    const double fixed = box.padding_start + box.padding_end +
                         (cells.empty() ? 0 : box.spacing * static_cast<double>(cells.size() - 1));
    double min = 0, preferred = 0, max = 0, stretch = 0;
    for (const LayoutInfo& c : cells) {
        const double cmin = std::min(c.min, c.max);
        min += cmin;
        preferred += std::max(cmin, std::min(c.preferred, c.max));
        max += c.max;
        stretch += c.stretch;
    }
    info.min = min + fixed;
    info.preferred = preferred + fixed;
    // Adding two default maximums overflows to infinity, and the min brings that back to the
    // largest double. A box that does not stretch its cells has no upper limit, since further room
    // goes around or between them.
    info.max = box.align == Align::Stretch ? std::min(max + fixed, LayoutInfo{}.max) : LayoutInfo{}.max;
    info.stretch = stretch;
    return info;
}

// The largest cell decides, and the paddings are added once. Maximum and stretch keep their
// defaults.
LayoutInfo box_info_across(double padding_start, double padding_end, const std::vector<LayoutInfo>& cells) {
    LayoutInfo info;
    double min = 0, preferred = 0;
    for (const LayoutInfo& c : cells) {
        min = std::max(min, c.min);
        preferred = std::max(preferred, c.preferred);
    }
    info.min = min + padding_start + padding_end;
    info.preferred = preferred + padding_start + padding_end;
    return info;
}

LayoutInfo merge(const LayoutInfo& a, const LayoutInfo& b) {
    LayoutInfo m;
    m.min = std::max(a.min, b.min);
    m.min_percent = std::max(a.min_percent, b.min_percent);
    m.preferred = std::max(a.preferred, b.preferred);
    m.max = std::min(a.max, b.max);
    m.max_percent = std::min(a.max_percent, b.max_percent);
    m.stretch = std::min(a.stretch, b.stretch);
    return m;
}

}  // namespace lumox::ui
