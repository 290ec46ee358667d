#pragma once
// One line per event: informational lines to standard output, errors to
// standard error. Each line is written with one call and flushed, so lines
// from different threads never interleave.
#include <string_view>

namespace lumox {

void log_line(std::string_view line);
void log_error(std::string_view line);

}  // namespace lumox
