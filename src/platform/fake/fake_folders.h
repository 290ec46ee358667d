/*
 * Each getter returns a copy of its public field, so a change to a field shows in the next call.
 */
#pragma once
#include "platform/folders.h"

namespace lumox::platform {

// Folders fixed by the test, usually below one temporary directory.
class FakeFolders : public Folders {
public:
    // Starts empty, which stands for a configuration root that cannot be found.
    std::optional<std::filesystem::path> config;
    std::filesystem::path cache;
    std::filesystem::path pictures;
    std::filesystem::path executable;

    std::optional<std::filesystem::path> config_root() const override { return config; }
    std::filesystem::path cache_dir() const override { return cache; }
    std::filesystem::path pictures_dir() const override { return pictures; }
    std::filesystem::path executable_path() const override { return executable; }
};

}  // namespace lumox::platform
