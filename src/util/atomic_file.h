#pragma once
// Whole-file writes that readers never see half done, and that a power cut
// or a kill leaves as the old file or the new one: the bytes go to a
// temporary file in the same folder (".<name>.tmp-XXXXXX", mode 0600), flushed
// to disk, renamed over the target, and then the folder is flushed so that
// the rename itself is on disk.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

namespace lumox {

// Writes bytes to path. False, and the old file left as it was, when any
// step fails (the folder must exist).
bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

// A writer killed between creating its temporary file and the rename leaves
// that file behind for good. Removes, in folder, the temporary files of this
// naming (and of the two former ones, ".<name>.XXXXXX" and
// "<name>.tmp-<pid>-<n>") whose target is one
// of targets (any target when targets is empty) and that were last changed
// at least min_age ago: a younger one may be another instance's write in
// progress. Returns how many were removed.
std::size_t remove_stale_temporary_files(const std::filesystem::path& folder,
                                         const std::vector<std::string_view>& targets,
                                         std::chrono::seconds min_age);

// The age from which a temporary file counts as left behind.
inline constexpr std::chrono::seconds kStaleTemporaryAge{10 * 60};

}  // namespace lumox
