#pragma once
// Small, allocation-light reads of /proc and /sys files: these run every
// second or two for the whole session.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace lumox::platform::linux_fs {

// Reads at most cap bytes of the file at path into buf; returns the byte
// count, or -1 when the file cannot be read.
long read_small(const char* path, char* buf, std::size_t cap);

// A file read again and again from its start (/proc/stat and /proc/meminfo,
// every second all day): a file of /proc is read through one descriptor kept
// open, as the path's lookup and the open and close are half the cost of
// such a read; any other file is opened at each read. After a failure the
// file is opened again at the next read.
class KeptFile {
public:
    explicit KeptFile(std::string path) : path_(std::move(path)) {}
    ~KeptFile();
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;
    // As read_small, from the file's start.
    long read(char* buf, std::size_t cap);

private:
    std::string path_;
    int fd_ = -1;
    bool keep_ = false;
};

// The whole first line of a small file with trailing white space removed;
// empty when the file cannot be read.
std::optional<std::string> read_line(const std::string& path);

// A decimal unsigned number at the start of text (after blanks).
std::optional<std::uint64_t> parse_u64(std::string_view text);

}  // namespace lumox::platform::linux_fs
