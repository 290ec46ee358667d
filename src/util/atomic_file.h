#pragma once
// Whole-file writes that readers never see half done, and that a power cut
// or a kill leaves as the old file or the new one: the bytes go to a
// temporary file in the same folder (".<name>.tmp-XXXXXX", mode 0600), flushed
// to disk, renamed over the target, and then the folder is flushed so that
// the rename itself is on disk.
//
// A path that is a symbolic link (a dotfiles set-up links settings.json into
// a repository) is written through: the temporary file goes beside the file
// the link names and is renamed over that file, so the link stays a link and
// its target holds the new bytes.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lumox {

// What a write came to: done, or the system's error of the step that failed.
struct WriteResult {
    int error = 0;  // errno; 0 when the file was written
    explicit operator bool() const { return error == 0; }
    // The system's words for the error ("No space left on device"); empty
    // when the file was written.
    std::string reason() const;
};

// The permission bits of the file a write leaves.
enum class WrittenMode {
    Private,       // 0600, whatever the file had
    KeepExisting,  // those of the file replaced (one the user made or linked in); 0600 for a new file
};

// Writes bytes to path. An error, and the old file left as it was, when any
// step fails (the folder must exist).
WriteResult write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                                  WrittenMode mode = WrittenMode::Private);

// The file that a write of path replaces: path itself, or the file that the
// symbolic link at path finally names (through a chain of links, each
// relative one taken from its own folder). The file need not exist.
std::filesystem::path write_target(const std::filesystem::path& path);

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

// The same for the files at paths, whatever their folders: for each, the
// temporary files of its name beside it and, when it is a link, beside the
// file the link names (where writes put them).
std::size_t remove_stale_temporary_files_of(const std::vector<std::filesystem::path>& paths,
                                            std::chrono::seconds min_age);

// The age from which a temporary file counts as left behind.
inline constexpr std::chrono::seconds kStaleTemporaryAge{10 * 60};

}  // namespace lumox
