/*
 * Reads small files whole into a caller's buffer and picks a line or a number out of the text.
 * read_small opens and closes the file around one read, while KeptFile may hold its descriptor
 * from one read to the next. read_line builds on read_small; parse_u64 works on text alone.
 * Failure is a negative count or an empty optional, so an empty file stays distinct from an
 * unreadable one.
 */
#include "platform/linux/sysfs_read.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace lumox::platform::linux_fs {

long read_small(const char* path, char* buf, std::size_t cap) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    std::size_t got = 0;
    // One read may return less than asked, so the loop runs until end of file or a full buffer.
    // Longer files are cut at cap without notice, and no terminating zero is added.
    while (got < cap) {
        const ssize_t n = ::read(fd, buf + got, cap - got);
        if (n < 0) {
            ::close(fd);
            return -1;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return static_cast<long>(got);
}

KeptFile::~KeptFile() {
    if (fd_ >= 0) ::close(fd_);
}

long KeptFile::read(char* buf, std::size_t cap) {
    if (fd_ < 0) {
        fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) return -1;
        // Only the kernel's own files make their contents anew at each read
        // from the start and are never replaced; any other file (a tree a
        // test writes, renaming new files over old ones) is opened each time.
        struct statfs fs {};
        // Decided at each open, so a file opened again after a failure is judged afresh. If
        // fstatfs fails, the descriptor is not kept.
        keep_ = ::fstatfs(fd_, &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
    }
    std::size_t got = 0;
    long result = 0;
    while (got < cap) {
        // pread takes its offset from got, so a kept descriptor starts at byte 0 each time without
        // a seek.
        const ssize_t n = ::pread(fd_, buf + got, cap - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result = -1;
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (result == 0) result = static_cast<long>(got);
    // A failed read drops even a kept descriptor; fd_ at -1 makes the next call open the path
    // again.
    if (result < 0 || !keep_) {
        ::close(fd_);
        fd_ = -1;
    }
    return result;
}

std::optional<std::string> read_line(const std::string& path) {
    // Only the first 256 bytes are looked at, so a longer first line comes back cut there.
    char buf[256];
    const long n = read_small(path.c_str(), buf, sizeof buf);
    if (n < 0) return std::nullopt;
    std::string_view text(buf, static_cast<std::size_t>(n));
    if (auto nl = text.find('\n'); nl != std::string_view::npos) text = text.substr(0, nl);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return std::string(text);
}

std::optional<std::uint64_t> parse_u64(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // A sign, a letter or blank text gives no value, which keeps "no number" apart from 0. Text
    // after the digits is ignored: " 42 kB" gives 42.
    if (i == text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    return value;
}

}  // namespace lumox::platform::linux_fs
