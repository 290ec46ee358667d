#pragma once
// strftime-style formatting of a CivilTime with English names from our own
// tables, whatever the process locale (the C library's strftime follows
// LC_TIME, which Qt sets from the user's environment).
//
// Conversions: %a %A %b %h %B %d %e %H %I %k %l %m %M %S %p %P %y %Y %C %j %u
// %w %D %F %T %R %r %z %Z %n %t %%. Flags between % and the conversion:
// "-" no padding ("%-d" → 5), "_" blank padding, "0" zero padding, "^" upper
// case. An unknown conversion is copied as it stands.
#include <string>
#include <string_view>

#include "util/civil_time.h"

namespace lumox {

std::string format_time(std::string_view pattern, const CivilTime& time);

// English names: weekday 0 = Sunday, month 1 = January.
std::string_view weekday_name(int weekday);
std::string_view weekday_abbrev(int weekday);
std::string_view month_name(int month);
std::string_view month_abbrev(int month);

}  // namespace lumox
