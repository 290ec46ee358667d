#include "platform/linux/linux_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace lumox::platform {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path> env_path(const char* name) {
    const char* value = std::getenv(name);
    if (value && *value && fs::path(value).is_absolute()) return fs::path(value);
    return std::nullopt;
}

std::optional<fs::path> home() { return env_path("HOME"); }

// XDG_PICTURES_DIR usually lives only in user-dirs.dirs, as
// XDG_PICTURES_DIR="$HOME/Pictures".
std::optional<fs::path> pictures_from_user_dirs(const fs::path& config, const fs::path& home_dir) {
    std::ifstream in(config / "user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) return home_dir / fs::path(value.substr(5)).relative_path();
        if (fs::path(value).is_absolute()) return fs::path(value);
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> LinuxFolders::config_root() const {
    if (auto xdg = env_path("XDG_CONFIG_HOME")) return xdg;
    if (auto h = home()) return *h / ".config";
    return std::nullopt;
}

fs::path LinuxFolders::cache_dir() const {
    fs::path base;
    if (auto runtime = env_path("XDG_RUNTIME_DIR")) base = *runtime;
    else if (auto cache = env_path("XDG_CACHE_HOME")) base = *cache;
    else if (auto h = home()) base = *h / ".cache";
    else base = fs::temp_directory_path() / ("lumox-" + std::to_string(::getuid()));
    fs::path dir = base / "lumox";
    std::error_code ec;
    fs::create_directories(dir, ec);
    ::chmod(dir.c_str(), 0700);
    return dir;
}

fs::path LinuxFolders::pictures_dir() const {
    if (auto xdg = env_path("XDG_PICTURES_DIR")) return *xdg;
    fs::path home_dir = home().value_or(fs::current_path());
    if (auto config = config_root()) {
        if (auto from_file = pictures_from_user_dirs(*config, home_dir)) return *from_file;
    }
    return home_dir / "Pictures";
}

fs::path LinuxFolders::executable_path() const {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

}  // namespace lumox::platform
