/*
 * Finds a shared object in an ordered list of folders, loads it and returns the address of its
 * entry function. Failures along the way come back as text in the result, with a null function.
 */
#include "platform/modules.h"

#include <dlfcn.h>

#include <system_error>

#ifndef LUMOX_MODULE_SUBDIR
#define LUMOX_MODULE_SUBDIR "lib/lumox"
#endif

namespace lumox::platform {
namespace fs = std::filesystem;

std::vector<fs::path> module_folders(const fs::path& executable) {
    if (executable.empty() || !executable.has_parent_path()) return {};
    const fs::path folder = executable.parent_path();
    // With the default subfolder, /usr/bin/lumox gives /usr/bin and then /usr/lib/lumox.
    return {folder, (folder / ".." / LUMOX_MODULE_SUBDIR).lexically_normal()};
}

std::vector<fs::path> module_folders() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::vector<fs::path>{} : module_folders(exe);
}

ModuleFile find_module(std::string_view file, const std::vector<fs::path>& folders) {
    std::string looked_in;
    for (const fs::path& folder : folders) {
        const fs::path candidate = folder / file;
        // The error code keeps the check from throwing; a folder that cannot be examined counts as
        // one without the file.
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return {candidate, {}};
        looked_in += (looked_in.empty() ? "" : ", ") + folder.string();
    }
    return {{}, std::string(file) + " was not found in " + (looked_in.empty() ? "no folder" : looked_in)};
}

ModuleEntry open_module(std::string_view file, const char* entry, const std::vector<fs::path>& folders) {
    const ModuleFile found = find_module(file, folders);
    if (found.path.empty()) return {nullptr, found.error};
    // Never closed: the module's objects live as long as the process.
    void* handle = dlopen(found.path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves the module's functions while loading, so a missing one shows up here and
    // not at a later call.
    if (!handle) {
        const char* why = dlerror();
        return {nullptr, why ? why : found.path.string() + " could not be loaded"};
    }
    dlerror();
    void* function = dlsym(handle, entry);
    if (!function) return {nullptr, found.path.string() + " has no entry " + entry};
    return {function, {}};
}

}  // namespace lumox::platform
