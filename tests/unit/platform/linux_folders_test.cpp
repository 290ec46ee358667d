/*
 * Checks how LinuxFolders works out its paths from environment variables, the user-dirs file and
 * the running process. The environment cases point the variables into a temporary folder and build
 * a new LinuxFolders for each check, after the variables are set.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/linux/linux_folders.h"
#include "support/temp_dir.h"

using lumox::platform::LinuxFolders;
using lumox::test::ScopedEnv;
using lumox::test::TempDir;

TEST(LinuxFolders, ConfigRootFollowsXdgThenHome) {
    TempDir tmp;
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", (tmp / "cfg").string());
        EXPECT_EQ(LinuxFolders().config_root(), tmp / "cfg");
    }
    // An empty value counts as unset, so the path falls back to .config under HOME.
    ScopedEnv xdg("XDG_CONFIG_HOME", "");
    ScopedEnv home("HOME", tmp.path().string());
    EXPECT_EQ(LinuxFolders().config_root(), tmp / ".config");
    ScopedEnv relative("XDG_CONFIG_HOME", "relative/path");  // not absolute: ignored
    EXPECT_EQ(LinuxFolders().config_root(), tmp / ".config");
}

TEST(LinuxFolders, CacheDirIsPrivate) {
    TempDir tmp;
    ScopedEnv runtime("XDG_RUNTIME_DIR", tmp.path().string());
    auto dir = LinuxFolders().cache_dir();
    EXPECT_EQ(dir, tmp / "lumox");
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: full access for the owner,
    // none for others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(LinuxFolders, PicturesFromUserDirsFile) {
    TempDir tmp;
    ScopedEnv pics("XDG_PICTURES_DIR", "");
    ScopedEnv home("HOME", tmp.path().string());
    ScopedEnv xdg("XDG_CONFIG_HOME", (tmp / "cfg").string());
    // No user-dirs file exists yet, so this is the default under HOME.
    EXPECT_EQ(LinuxFolders().pictures_dir(), tmp / "Pictures");
    lumox::test::write_file(tmp / "cfg" / "user-dirs.dirs",
                            "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(LinuxFolders().pictures_dir(), tmp / "Bilder");
}

TEST(LinuxFolders, ExecutablePathIsThisProcess) {
    auto exe = LinuxFolders().executable_path();
    EXPECT_TRUE(exe.is_absolute());
    // This is the test binary's own name; renaming that target means changing it here.
    EXPECT_EQ(exe.filename(), "unit_platform");
}
