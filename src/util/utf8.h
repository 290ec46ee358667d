#pragma once
// UTF-8 checks and cuts for texts that come from outside.
#include <cstddef>
#include <string>
#include <string_view>

namespace lumox {

// The offset of the first byte that does not start a well-formed UTF-8
// character (overlong forms, surrogates and code points beyond U+10FFFF
// count as ill-formed), or npos when the whole text is UTF-8.
std::size_t first_invalid_utf8(std::string_view text);
inline bool valid_utf8(std::string_view text) { return first_invalid_utf8(text) == std::string_view::npos; }

// The longest prefix of text of at most max_bytes that does not end inside
// a UTF-8 character.
std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes);

// The most any text from outside (a player's title, an event summary) keeps
// when it enters the program: far more than any view shows, and little
// enough that a hostile source cannot make the program hold megabytes.
inline constexpr std::size_t kMaxOutsideTextBytes = 4096;

// text cut to kMaxOutsideTextBytes at a character boundary.
std::string capped_outside_text(std::string_view text);

// Control characters (line breaks among them: one could start a forged log
// line) written as \xNN, so that the text is one line; nothing else changes.
std::string one_line(std::string_view text);

// An outside text (a file name, a manifest's version, a sound's path) as a
// log line or a label shows it: cut to kMaxOutsideTextBytes, then one line.
inline std::string one_line_outside_text(std::string_view text) { return one_line(utf8_prefix(text, kMaxOutsideTextBytes)); }

}  // namespace lumox
