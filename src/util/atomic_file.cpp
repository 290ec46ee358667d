#include "util/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <set>
#include <string>

namespace lumox {
namespace fs = std::filesystem;
namespace {

// 0, or the errno of the write that failed.
int write_all(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The kernel's own limit on the links followed in one path.
constexpr int kMaxLinksFollowed = 40;

// The rename is an entry of the folder: without this, a power cut soon
// after may leave the folder without the new file.
void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

bool all_of(std::string_view s, int (*test)(int)) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

// The six random letters and digits of mkstemp.
bool random_suffix(std::string_view s) { return s.size() == 6 && all_of(s, ::isalnum); }

// A suffix that mixes at least two of lower case, upper case and digits, as
// nearly every mkstemp suffix does and a word ("backup") does not.
bool mixed_suffix(std::string_view s) {
    const bool lower = std::any_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    const bool upper = std::any_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    const bool digit = std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    return lower + upper + digit >= 2;
}

// The target of a temporary file name, or empty when the name is not one of
// ours: ".<target>.tmp-XXXXXX"; and the two former forms,
// ".<target>.XXXXXX" (only with a mixed suffix: a user's ".settings.json.backup"
// is not ours) and "<target>.tmp-<pid>-<n>".
std::string_view temporary_target(std::string_view name) {
    if (name.size() > 12 && name[0] == '.' && name.substr(name.size() - 11, 5) == ".tmp-" &&
        random_suffix(name.substr(name.size() - 6)))
        return name.substr(1, name.size() - 12);
    if (name.size() > 8 && name[0] == '.' && name[name.size() - 7] == '.' && random_suffix(name.substr(name.size() - 6)) &&
        mixed_suffix(name.substr(name.size() - 6)))
        return name.substr(1, name.size() - 8);
    const std::size_t tmp = name.rfind(".tmp-");
    if (tmp == std::string_view::npos || tmp == 0) return {};
    std::string_view rest = name.substr(tmp + 5);
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || !all_of(rest.substr(0, dash), ::isdigit) || !all_of(rest.substr(dash + 1), ::isdigit))
        return {};
    return name.substr(0, tmp);
}

}  // namespace

std::string WriteResult::reason() const { return error == 0 ? std::string() : std::strerror(error); }

fs::path write_target(const fs::path& path) {
    fs::path target = path;
    for (int hops = 0; hops < kMaxLinksFollowed; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
        const fs::path named = fs::read_symlink(target, ec);
        if (ec || named.empty()) return target;
        target = named.is_absolute() ? named : target.parent_path() / named;
    }
    return target;  // a loop: the write fails on it as any open would (ELOOP)
}

WriteResult write_file_atomically(const fs::path& path, std::string_view bytes, WrittenMode mode) {
    const fs::path target = write_target(path);
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::string temp = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // 0600
    if (fd < 0) return {errno};
    int error = 0;
    struct stat old {};
    if (mode == WrittenMode::KeepExisting && ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd, old.st_mode & 0777) != 0)
        error = errno;
    if (error == 0) error = write_all(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return {error};
    }
    sync_folder(folder);
    return {};
}

std::size_t remove_stale_temporary_files(const fs::path& folder, const std::vector<std::string_view>& targets,
                                         std::chrono::seconds min_age) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return 0;
    const std::time_t now = std::time(nullptr);
    std::size_t removed = 0;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        const std::string_view target = temporary_target(name);
        if (target.empty()) continue;
        if (!targets.empty() && std::find(targets.begin(), targets.end(), target) == targets.end()) continue;
        struct stat st {};
        // lstat: a link of that name is not a file of ours.
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (now - st.st_mtime < min_age.count()) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

std::size_t remove_stale_temporary_files_of(const std::vector<fs::path>& paths, std::chrono::seconds min_age) {
    // Folder -> the names whose temporaries it may hold.
    std::map<fs::path, std::set<std::string>> names;
    for (const fs::path& path : paths) {
        for (const fs::path& file : {path, write_target(path)}) {
            const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
            names[folder].insert(file.filename().string());
        }
    }
    std::size_t removed = 0;
    for (const auto& [folder, in_folder] : names) {
        const std::vector<std::string_view> targets(in_folder.begin(), in_folder.end());
        removed += remove_stale_temporary_files(folder, targets, min_age);
    }
    return removed;
}

}  // namespace lumox
