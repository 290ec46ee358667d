/*
 * Finds the user's folders from environment variables, with fallbacks for when they are missing.
 * These lookups go through env_path(), which treats an unset, empty or relative value as missing,
 * so the next choice applies. Only cache_dir() creates its folder; the other methods just name a
 * path.
 */
#include "platform/linux/linux_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QString>
#include <cstdlib>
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
    // With /run/user/1000 as the runtime folder this is /run/user/1000/lumox. In the temporary
    // folder, which users share, the user id in the base keeps their caches apart.
    fs::path dir = base / "lumox";
    std::error_code ec;
    // The error code keeps this from throwing; the path is returned even when creation failed.
    fs::create_directories(dir, ec);
    ::chmod(dir.c_str(), 0700);
    return dir;
}

fs::path LinuxFolders::pictures_dir() const {
    if (auto xdg = env_path("XDG_PICTURES_DIR")) return *xdg;
    // Qt reads user-dirs.dirs under the configuration root, where the folder
    // is named ("$HOME/Pictures" unless the user chose another).
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty()) return fs::path(pictures.toStdString());
    return home().value_or(fs::current_path()) / "Pictures";
}

fs::path LinuxFolders::executable_path() const {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // An empty path tells the caller that the link could not be read.
    return ec ? fs::path() : exe;
}

}  // namespace lumox::platform
