#pragma once
// The three texts of a clock widget from its instance and the local time.
#include <string>

#include "settings/settings.h"
#include "util/civil_time.h"

namespace lumox::native {

struct ClockWidgetTexts {
    std::string time;  // "%H:%M" (24-hour) or "%I:%M" without a leading 0, ":%S" with seconds
    std::string ampm;  // "am"/"pm" in the 12-hour form with AM/PM on, else empty
    std::string date;  // "%A, %e %B": "Wednesday, 20 May", "Monday,  5 January"
    bool operator==(const ClockWidgetTexts&) const = default;
};

// show_cpu is the 24-hour flag, show_ram the seconds flag, show_battery the
// AM/PM flag.
ClockWidgetTexts clock_widget_texts(const settings::ClockInstanceSettings& instance, const CivilTime& local);

}  // namespace lumox::native
