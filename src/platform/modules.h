#pragma once
// The program's optional parts that pull in large libraries (the HTTP client
// with libcurl and everything behind it, the sound players with Qt
// Multimedia and the audio libraries) are modules of their own, loaded on
// first use: the start loads only what the first frame needs. A module is
// one shared object with one entry function; it stays loaded for the rest of
// the process.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lumox::platform {

// The folders a module is looked for in, first found wins: the program's own
// folder (the build tree, where the modules are built beside the program),
// then <program's folder>/../<library folder>/lumox (an installation).
std::vector<std::filesystem::path> module_folders();
std::vector<std::filesystem::path> module_folders(const std::filesystem::path& executable);

struct ModuleEntry {
    void* function = nullptr;  // the entry, to be cast to its type
    std::string error;         // what went wrong when function is null
};

// The first `file` found in `folders`, or why there is none.
struct ModuleFile {
    std::filesystem::path path;  // empty when not found
    std::string error;
};
ModuleFile find_module(std::string_view file, const std::vector<std::filesystem::path>& folders);

// Opens the first `file` found in `folders` and looks up its `entry`
// function. Blocks while the module and its libraries load (tens of
// milliseconds): worker threads only. Never throws.
ModuleEntry open_module(std::string_view file, const char* entry, const std::vector<std::filesystem::path>& folders);

}  // namespace lumox::platform
