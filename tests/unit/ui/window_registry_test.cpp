/*
 * Checks two pieces of process-wide state: the slots through which windows and callbacks are
 * reached, and the recorded tab values. The state outlives a single call, so each test is one
 * sequence whose order matters: empty or unrecorded reads come first, then stores, then reads of
 * what was kept. Callbacks write into local vectors, which shows both that a post arrived and what
 * it carried.
 */
#include <gtest/gtest.h>

#include "ui/settings_window.h"
#include "ui/vedudo_window.h"
#include "ui/window_registry.h"
#include "util/process_values.h"

using namespace lumox::ui;

// Each slot takes its first store; readers of an empty slot do nothing.
TEST(WindowRegistry, SlotsAreSetOnceAndEmptySlotsDropWhatTheyGet) {
    // Before anything is installed, posting drops the paths.
    post_file_drop({"/tmp/a.txt"}, 12.0f);
    post_tab_scroll(true);
    EXPECT_TRUE(island_handle().isNull());

    std::vector<std::pair<QStringList, float>> drops;
    install_post_file_drop([&](const QStringList& p, float x) { drops.emplace_back(p, x); });
    install_post_file_drop([&](const QStringList&, float) { ADD_FAILURE() << "a second install must be dropped"; });
    post_file_drop({"/tmp/b.png"}, 40.5f);
    // A count of one also proves that the post made before the install was not queued and replayed
    // later.
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].first, QStringList{"/tmp/b.png"});
    EXPECT_EQ(drops[0].second, 40.5f);

    std::vector<bool> scrolls;
    install_post_tab_scroll([&](bool next) { scrolls.push_back(next); });
    post_tab_scroll(true);
    post_tab_scroll(false);
    EXPECT_EQ(scrolls, (std::vector<bool>{true, false}));

    auto first = std::make_unique<VedudoWindow>();
    VedudoWindow second;
    publish_island(first.get());
    // The slot already holds the first window, so this second publish changes nothing.
    publish_island(&second);
    EXPECT_EQ(island_handle().data(), first.get());
    first.reset();
    EXPECT_TRUE(island_handle().isNull()) << "the handle is weak";

    SettingsWindow settings, other;
    publish_settings_window(&settings);
    publish_settings_window(&other);
    EXPECT_EQ(settings_window_handle().data(), &settings);
}

TEST(ProcessValues, EnabledTabMap) {
    // This has to run before the tab is recorded below, since a stored value stays for later
    // reads.
    EXPECT_FALSE(lumox::process::tab_enabled("media")) << "unrecorded tabs are off";
    lumox::process::set_tab_enabled("media", true);
    lumox::process::set_tab_enabled("stats", false);
    EXPECT_TRUE(lumox::process::tab_enabled("media"));
    EXPECT_FALSE(lumox::process::tab_enabled("stats"));
    lumox::process::set_tab_enabled("media", false);
    EXPECT_FALSE(lumox::process::tab_enabled("media"));
    lumox::process::set_current_tab("clock");
    EXPECT_EQ(lumox::process::current_tab(), "clock");
}
