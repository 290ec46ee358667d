/*
 * Opens a path without waiting for a writer, makes sure it is a regular file and reads it up to a
 * byte cap. open_regular_file reports failure by -1, errno and an optional text; read_regular_file
 * turns that errno into a status. The size is checked twice, from fstat before reading and from
 * the bytes counted afterwards, since the file may grow in between.
 */
#include "util/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lumox {
namespace {

std::string errno_text(int error) { return std::strerror(error); }

// Uses a larger unit only for exact multiples: 4194304 gives "4 MiB", but 1536 gives "1536 bytes".
std::string size_text(std::size_t bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

int open_regular_file(const std::filesystem::path& path, std::string* problem) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a
    // writer. It changes nothing for a regular file, and is cleared anyway.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (problem) *problem = "cannot be opened: " + errno_text(errno);
        return -1;
    }
    // Asking the descriptor rather than the path means the file checked is the one later read,
    // even if the path is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        if (problem) *problem = "cannot be read: " + errno_text(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        if (problem) *problem = S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file";
        ::close(fd);
        // Set after close, which may itself change errno; read_regular_file maps these two values
        // to NotRegular.
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

FileRead read_regular_file(const std::filesystem::path& path, std::size_t max_bytes) {
    FileRead result;
    std::string problem;
    const int fd = open_regular_file(path, &problem);
    if (fd < 0) {
        // Copied at once, before another call can overwrite errno.
        const int error = errno;
        result.status = error == ENOENT || error == ENOTDIR ? FileRead::Status::Missing
                        : error == EISDIR || error == EINVAL ? FileRead::Status::NotRegular
                                                             : FileRead::Status::Failed;
        result.problem = std::move(problem);
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
        ::close(fd);
        result.status = FileRead::Status::TooLarge;
        result.problem = "is larger than " + size_text(max_bytes);
        return result;
    }
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);  // one more: growth shows
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            // A full buffer larger than max_bytes already proves the file too large, so reading
            // stops and the check after the loop refuses it.
            if (bytes.size() > max_bytes) break;
            // Roughly doubles the buffer but stops at max_bytes + 1, the one byte needed to notice
            // an excess.
            bytes.resize(std::min(max_bytes + 1, bytes.size() * 2 + 4096));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before it read anything, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The status keeps its default, Failed.
            result.problem = "cannot be read: " + errno_text(errno);
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done > max_bytes) {
        result.status = FileRead::Status::TooLarge;
        result.problem = "is larger than " + size_text(max_bytes);
        return result;
    }
    bytes.resize(done);
    result.status = FileRead::Status::Ok;
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace lumox
