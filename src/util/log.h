#pragma once
// One line per event: informational lines to standard output, errors to
// standard error. Each line is written with one call and flushed, so lines
// from different threads never interleave; control characters in it are
// written as \xNN and bidirectional controls as \uXXXX, so a text from
// outside cannot start a line of its own or turn one round; a line is cut
// at kMaxLogLineBytes, saying how much was left out.
#include <cstddef>
#include <string_view>

namespace lumox {

// Above any one quoted text from outside (4 KiB, up to four times that once
// its control characters are escaped) with the line's own words.
inline constexpr std::size_t kMaxLogLineBytes = 32 * 1024;

void log_line(std::string_view line);
void log_error(std::string_view line);

}  // namespace lumox
