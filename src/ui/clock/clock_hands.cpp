/*
 * Turns a time into hand angles and an angle into path text, in pure functions that share no
 * state.
 */
#include "ui/clock/clock_hands.h"

#include <charconv>
#include <cmath>

namespace lumox::ui {

namespace {

void append_float(QString& out, float value) {
    char buf[64];
    // Fixed notation: shortest round-trip digits and never an exponent.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    // to_chars writes no terminator, so the length comes from its end pointer.
    out += QLatin1String(buf, static_cast<int>(r.ptr - buf));
}

}  // namespace

float hour_hand_angle(int hour, int minute) {
    int h = hour % 12;
    // C++ keeps the sign in a remainder: hour -1 gives -1, then 11.
    if (h < 0) h += 12;
    return static_cast<float>(h * 30.0 + minute * 0.5);
}

float minute_hand_angle(int minute, int second) { return static_cast<float>(minute * 6.0 + second * 0.1); }

QString hand_path(double centre, double length, float angle_degrees) {
    const double a = static_cast<double>(angle_degrees) * 0.017453292519943295;
    const float x = static_cast<float>(centre + length * std::sin(a));
    // Screen y grows downwards, so the cosine is subtracted: centre 50, length 30 and 90 degrees
    // give "M 50 50 L 80 50".
    const float y = static_cast<float>(centre - length * std::cos(a));
    QString out = QStringLiteral("M ");
    append_float(out, static_cast<float>(centre));
    out += QLatin1Char(' ');
    append_float(out, static_cast<float>(centre));
    out += QStringLiteral(" L ");
    append_float(out, x);
    out += QLatin1Char(' ');
    append_float(out, y);
    return out;
}

}  // namespace lumox::ui
