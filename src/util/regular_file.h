#pragma once
// Reading files that the program's own files or settings name, without ever
// waiting on them: only regular files are opened (a FIFO would block the
// reader until someone writes into it, a device may never end), and the size
// is capped before anything is read.
#include <cstddef>
#include <filesystem>
#include <string>

namespace lumox {

struct FileRead {
    enum class Status { Ok, Missing, NotRegular, TooLarge, Failed };
    Status status = Status::Failed;
    std::string bytes;    // the whole file, when Ok
    // Otherwise what is wrong, worded to follow the file's name: "is a
    // directory", "cannot be opened: Permission denied", "is larger than 4 MiB".
    std::string problem;
    bool ok() const { return status == Status::Ok; }
};

// The whole file at path when it is a regular file of at most max_bytes
// (a file that grows past the cap while it is read is refused as well).
FileRead read_regular_file(const std::filesystem::path& path, std::size_t max_bytes);

// A read-only descriptor of path (close-on-exec) when it is a regular file,
// else -1 with *problem (when given) saying why. Opening never blocks on a
// FIFO: the check comes before the descriptor is handed out.
int open_regular_file(const std::filesystem::path& path, std::string* problem = nullptr);

}  // namespace lumox
