#pragma once
// Small, allocation-light reads of /proc and /sys files: these run every
// second or two for the whole session.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumox::platform::linux_fs {

// Reads at most cap bytes of the file at path into buf; returns the byte
// count, or -1 when the file cannot be read.
long read_small(const char* path, char* buf, std::size_t cap);

// The whole first line of a small file with trailing white space removed;
// empty when the file cannot be read.
std::optional<std::string> read_line(const std::string& path);

// A decimal unsigned number at the start of text (after blanks).
std::optional<std::uint64_t> parse_u64(std::string_view text);

}  // namespace lumox::platform::linux_fs
