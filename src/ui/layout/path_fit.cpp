/*
 * Reads path text into move, line and close commands and turns these into bounds, scaled text,
 * painter paths or polylines. Each public function that takes path text goes through parse, so
 * they all accept and reject the same input. Fit holds the one mapping from bounds to a target
 * size, shared by the text and the painter path results. percent_text stands apart and only
 * formats a number.
 */
#include "ui/layout/path_fit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace lumox::ui {

namespace {

struct Command {
    char op;  // 'M', 'L' or 'Z'
    double x = 0, y = 0;
};

bool is_separator(QChar c) { return c.isSpace() || c == u','; }

// Reads M/L/Z path data; nullopt on anything else.
std::optional<std::vector<Command>> parse(const QString& data) {
    const QByteArray bytes = data.toLatin1();
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    std::vector<Command> out;
    char current = 0;
    auto skip = [&] {
        while (p < end && is_separator(QChar::fromLatin1(*p))) ++p;
    };
    // Moves p only on success. from_chars skips no blanks itself, hence the skip() first, and it
    // accepts "inf" and "nan", which the isfinite test turns away.
    auto number = [&](double& v) {
        skip();
        auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc() || !std::isfinite(v)) return false;
        p = next;
        return true;
    };
    for (;;) {
        skip();
        if (p >= end) break;
        const char c = *p;
        if (c == 'M' || c == 'L' || c == 'Z' || c == 'z') {
            // Only the close command may be lower case: it has no coordinates, whereas a small m
            // or l would mean relative ones, which are not read here.
            current = c == 'z' ? 'Z' : c;
            ++p;
            if (current == 'Z') {
                out.push_back({'Z'});
                continue;
            }
        } else if (current != 'M' && current != 'L') {
            return std::nullopt;  // a number without a command, or an unknown command
        }
        Command cmd{current};
        // A letter that is no known command also ends here when it follows a move or line, because
        // it does not read as a number. After a close, a bare pair has already been refused above.
        if (!number(cmd.x) || !number(cmd.y)) return std::nullopt;
        out.push_back(cmd);
        // "M 0 0 10 0 10 10" thus becomes one move and two lines.
        if (current == 'M') current = 'L';  // further pairs after a move are lines
    }
    return out;
}

// to_chars ignores the locale, so the decimal sign is a point and the text can be parsed again;
// the fixed format keeps exponents out.
void append_number(QString& out, double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    out.append(QLatin1String(buf, static_cast<int>(end - buf)));
}

}  // namespace

std::optional<PathBounds> path_bounds(const QString& data) {
    const auto commands = parse(data);
    if (!commands) return std::nullopt;
    std::optional<PathBounds> b;
    for (const Command& c : *commands) {
        // A close carries x and y of 0, which would pull the bounds to the origin.
        if (c.op == 'Z') continue;
        if (!b) {
            b = PathBounds{c.x, c.y, c.x, c.y};
            continue;
        }
        b->min_x = std::min(b->min_x, c.x);
        b->min_y = std::min(b->min_y, c.y);
        b->max_x = std::max(b->max_x, c.x);
        b->max_y = std::max(b->max_y, c.y);
    }
    return b;
}

QString fit_path(const QString& data, double width, double height) {
    return fit_path_by(data, data, width, height);
}

namespace {

// Maps points so that the bounds `b` fill width x height.
struct Fit {
    // Bounds from 10 to 60 and a width of 200 give a factor of 4, so 35 lands at 100. With no
    // extent the factor is 1, which avoids dividing by zero.
    Fit(const PathBounds& b, double width, double height)
        : b(b),
          sx(b.max_x > b.min_x ? width / (b.max_x - b.min_x) : 1.0),
          sy(b.max_y > b.min_y ? height / (b.max_y - b.min_y) : 1.0) {}
    double x(double v) const { return (v - b.min_x) * sx; }
    double y(double v) const { return (v - b.min_y) * sy; }
    PathBounds b;
    double sx, sy;
};

bool has_point(const std::vector<Command>& commands) {
    return std::any_of(commands.begin(), commands.end(), [](const Command& c) { return c.op != 'Z'; });
}

}  // namespace

// Take the line "M 0 40 L 100 20", an area reaching from 0 to 100 across and from 20 to 100 down,
// and a box of 200 x 80. The factors are 2 and 1, and the result is "M 0 20 L 200 0".
QString fit_path_by(const QString& data, const QString& reference, double width, double height) {
    const auto commands = parse(data);
    const auto b = path_bounds(reference);
    if (!commands || !b || !has_point(*commands)) return {};
    const Fit fit(*b, width, height);
    QString out;
    out.reserve(static_cast<int>(commands->size()) * 16);
    for (const Command& c : *commands) {
        if (!out.isEmpty()) out.append(u' ');
        out.append(QChar::fromLatin1(c.op));
        if (c.op == 'Z') continue;
        out.append(u' ');
        append_number(out, fit.x(c.x));
        out.append(u' ');
        append_number(out, fit.y(c.y));
    }
    return out;
}

// Takes bounds already worked out, so a caller that keeps them need not have the reference path
// parsed again.
std::optional<QPainterPath> fitted_painter_path(const QString& data, const PathBounds& by, double width,
                                                double height) {
    const auto commands = parse(data);
    if (!commands || !has_point(*commands)) return std::nullopt;
    const Fit fit(by, width, height);
    QPainterPath path;
    for (const Command& c : *commands) {
        if (c.op == 'M') path.moveTo(fit.x(c.x), fit.y(c.y));
        else if (c.op == 'L') path.lineTo(fit.x(c.x), fit.y(c.y));
        else path.closeSubpath();
    }
    return path;
}

std::optional<QPainterPath> painter_path(const QString& data) {
    const auto commands = parse(data);
    if (!commands || !has_point(*commands)) return std::nullopt;
    QPainterPath path;
    for (const Command& c : *commands) {
        if (c.op == 'M') path.moveTo(c.x, c.y);
        else if (c.op == 'L') path.lineTo(c.x, c.y);
        else path.closeSubpath();
    }
    return path;
}

// "M 10 10 L 20 10 Z L 30 30" gives a closed line of two points and an open one from 10,10 to
// 30,30. The closing edge is told by the flag alone; the first point is not repeated.
std::optional<std::vector<PathPolyline>> path_polylines(const QString& data) {
    const auto commands = parse(data);
    if (!commands || !has_point(*commands)) return std::nullopt;
    std::vector<PathPolyline> lines;
    bool open = false;  // whether the last line takes further points
    for (const Command& c : *commands) {
        if (c.op == 'Z') {
            if (open) lines.back().closed = true;
            open = false;
            continue;
        }
        if (c.op == 'M' || !open) {
            // A line without a move starts where the closed line before it
            // started, or at the origin, as a painter path's does.
            const QPointF start = lines.empty() ? QPointF(0, 0) : lines.back().points.front();
            // The start point has to be read before this, as back() is the new, empty line from
            // here on. Each line receives a point in the pass that creates it, so front() has one
            // to return.
            lines.push_back({});
            if (c.op == 'L') lines.back().points << start;
            open = true;
        }
        lines.back().points << QPointF(c.x, c.y);
    }
    return lines;
}

QString percent_text(double value) {
    if (!std::isfinite(value)) return QStringLiteral("N/A");
    // 12.25 becomes 122.5, then 123, and is written as "12.3%"; 50 is written as "50%". A value of
    // -0.04 rounds to minus zero, which the next line turns into plain zero.
    double rounded = std::round(value * 10.0) / 10.0;  // std::round: halves away from zero
    if (rounded == 0) rounded = 0;                     // no "-0"
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed);
    QString out = QString::fromLatin1(buf, static_cast<int>(end - buf));
    out.append(u'%');
    return out;
}

}  // namespace lumox::ui
