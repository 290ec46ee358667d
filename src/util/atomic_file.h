#pragma once
// Whole-file writes that readers never see half done: the bytes go to a
// temporary file in the same folder, which is then renamed over the target.
#include <filesystem>
#include <string_view>

namespace lumox {

// Writes bytes to path (mode 0600). False, and the old file left as it was,
// when any step fails.
bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace lumox
