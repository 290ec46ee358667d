/*
 * Formats a clock widget's strings by building one time pattern from the instance's flags and
 * applying it to the given local time.
 */
#include "native/widget_clock_texts.h"

#include "util/text.h"
#include "util/time_format.h"

namespace lumox::native {

ClockWidgetTexts clock_widget_texts(const settings::ClockInstanceSettings& instance, const CivilTime& local) {
    const bool h24 = instance.show_cpu;
    std::string pattern = h24 ? "%H:%M" : "%I:%M";
    if (instance.show_ram) pattern += ":%S";
    ClockWidgetTexts texts;
    texts.time = format_time(pattern, local);
    // "09:05" becomes "9:05", while "12:05" keeps both digits.
    if (!h24 && !texts.time.empty() && texts.time.front() == '0') texts.time.erase(0, 1);
    if (!h24 && instance.show_battery) texts.ampm = ascii_lower(format_time("%p", local));
    texts.date = format_time("%A, %e %B", local);
    return texts;
}

}  // namespace lumox::native
