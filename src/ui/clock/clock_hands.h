#pragma once
// The hands of the island's analog clocks (the Clock tab's face and the world
// clock's small dials): angles from the time and the path text of one hand.
// Angles are degrees clockwise from 12 o'clock, held as 32-bit floats.
#include <QString>

namespace lumox::ui {

// hour mod 12 (made non-negative) × 30 + minute × 0.5.
float hour_hand_angle(int hour, int minute);
// minute × 6 + second × 0.1.
float minute_hand_angle(int minute, int second);

// "M c c L X Y": a straight hand from the centre (c, c) with the given length
// towards the angle. X and Y are worked out in double precision and written as
// the shortest plain decimal that reads back as the same float ("135", not
// "135.0"; "18.242641").
QString hand_path(double centre, double length, float angle_degrees);

}  // namespace lumox::ui
