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
    return {folder, (folder / ".." / LUMOX_MODULE_SUBDIR).lexically_normal()};
}

std::vector<fs::path> module_folders() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::vector<fs::path>{} : module_folders(exe);
}

ModuleEntry open_module(std::string_view file, const char* entry, const std::vector<fs::path>& folders) {
    std::string looked_in;
    for (const fs::path& folder : folders) {
        const fs::path candidate = folder / file;
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec)) {
            looked_in += (looked_in.empty() ? "" : ", ") + folder.string();
            continue;
        }
        // Never closed: the module's objects live as long as the process.
        void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            return {nullptr, why ? why : candidate.string() + " could not be loaded"};
        }
        dlerror();
        void* function = dlsym(handle, entry);
        if (!function) return {nullptr, candidate.string() + " has no entry " + entry};
        return {function, {}};
    }
    return {nullptr, std::string(file) + " was not found in " + (looked_in.empty() ? "no folder" : looked_in)};
}

}  // namespace lumox::platform
