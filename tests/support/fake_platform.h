/*
 * Swaps the installed platform for fakes while a FakePlatform lives. The object and the platform
 * it installs share each fake through a shared_ptr, so a test can set up or inspect the very
 * object that the code under test reaches. ScopedCurrentDir works on its own and moves the current
 * folder, which belongs to the whole process and not to one thread.
 */
#pragma once
// A platform of fakes below one temporary folder, installed for one test and
// replaced by the real platform afterwards.
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/fake/fake_folders.h"
#include "platform/fake/fake_opener.h"
#include "platform/fake/fake_screen_capture.h"
#include "platform/fake/fake_sound_output.h"
#include "platform/fake/fake_window_drops.h"
#include "platform/platform.h"
#include "support/temp_dir.h"

namespace lumox::test {

// tmp is declared first and so destroyed last: the folder still exists while the destructor body
// puts the Linux platform back.
struct FakePlatform {
    TempDir tmp;
    std::shared_ptr<platform::FakeFolders> folders = std::make_shared<platform::FakeFolders>();
    std::shared_ptr<platform::FakeSoundOutput> sound = std::make_shared<platform::FakeSoundOutput>();
    std::shared_ptr<platform::FakeOpener> opener = std::make_shared<platform::FakeOpener>();
    std::shared_ptr<platform::FakeScreenCapture> screen = std::make_shared<platform::FakeScreenCapture>();
    std::shared_ptr<platform::FakeWindowDrops> drops = std::make_shared<platform::FakeWindowDrops>();

    // Sets paths below tmp without creating the folders themselves.
    FakePlatform() {
        folders->config = tmp / "config";
        folders->cache = tmp / "cache";
        folders->pictures = tmp / "home" / "Pictures";
        folders->executable = tmp / "bin" / "lumox";
        platform::Platform p;
        p.folders = folders;
        p.sound_output = sound;
        p.opener = opener;
        p.screen_capture = screen;
        p.window_drops = drops;
        platform::install(std::move(p));
    }
    // Installs the Linux platform whatever was installed before, so an inner FakePlatform does not
    // bring an outer one back.
    ~FakePlatform() { platform::install(platform::linux_platform()); }
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;
};

// Runs the test in another current folder and goes back afterwards.
class ScopedCurrentDir {
public:
    // old_ is read before the body moves away, and a relative dir is resolved against that old
    // folder. Declare the guard after the TempDir that holds dir, so that the process has left the
    // folder before it is removed.
    explicit ScopedCurrentDir(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
    }
    ~ScopedCurrentDir() { std::filesystem::current_path(old_); }
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    std::filesystem::path old_;
};

}  // namespace lumox::test
