/*
 * Installs the Linux platform and resets the settings caches before a test, then resets them again
 * in TearDown, which runs before the temporary folder member is destroyed. The helpers put a
 * settings.json there and read it back.
 */
#pragma once
// Every settings test runs on its own temporary XDG_CONFIG_HOME with empty
// caches.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "settings/store.h"
#include "support/temp_dir.h"

namespace lumox::settings::test {

class SettingsEnv : public ::testing::Test {
protected:
    void SetUp() override {
        platform::install(platform::linux_platform());
        reset_settings_caches();
    }
    void TearDown() override { reset_settings_caches(); }

    std::filesystem::path folder() const { return dir_.path() / "LumoxVedudo"; }
    std::filesystem::path file() const { return folder() / "settings.json"; }
    void write_settings(const std::string& text) const {
        std::filesystem::create_directories(folder());
        lumox::test::write_file(file(), text);
    }
    std::string read_settings() const { return lumox::test::read_file(file()); }

private:
    lumox::test::TempDir dir_;
    // Initialised from dir_, so dir_ must stay declared above it; both exist before SetUp runs.
    lumox::test::ScopedEnv xdg_{"XDG_CONFIG_HOME", dir_.path().string()};
};

}  // namespace lumox::settings::test
