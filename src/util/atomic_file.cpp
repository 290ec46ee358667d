#include "util/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <string>

namespace lumox {
namespace fs = std::filesystem;
namespace {

bool write_all(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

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

bool write_file_atomically(const fs::path& path, std::string_view bytes) {
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::string temp = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // 0600
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    sync_folder(folder);
    return true;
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

}  // namespace lumox
