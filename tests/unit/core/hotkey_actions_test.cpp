// What each hotkey id does to the island.
#include <gtest/gtest.h>

#include "core/hotkey_actions.h"
#include "ui/vedudo_window.h"
#include "util/process_values.h"

using namespace lumox;

namespace {

// An island whose handlers note what was raised, in order. Expand and collapse also change the
// window, so a hotkey meets the state it would cause. The handlers capture this, so an Island must
// not be copied or moved.
struct Island {
    ui::VedudoWindow window;
    std::vector<std::string> raised;
    Island(bool expanded, const char* tab) {
        window.set_expanded(expanded);
        window.set_active_tab(QString::fromLatin1(tab));
        window.on_expand_requested([this] {
            raised.push_back("expand");
            window.set_expanded(true);
        });
        window.on_collapse_requested([this] {
            raised.push_back("collapse");
            window.set_expanded(false);
        });
        window.on_open_settings([this] { raised.push_back("settings"); });
        window.on_quick_screenshot([this] { raised.push_back("screenshot"); });
        window.on_freeze_toggle([this] { raised.push_back("freeze"); });
        // Noted so that it would show up in the lists: the cases expect a hotkey to change the tab
        // without raising it.
        window.on_tab_selected([this](const QString&) { raised.push_back("tab_selected"); });
    }
};

TEST(HotkeyActions, EachIdActsOnTheIsland) {
    struct Case {
        bool expanded;
        const char* tab;
        int id;
        std::vector<std::string> raised;
        const char* tab_after;
        bool held_open;  // opened_by_hotkey afterwards, and the island holds the keyboard
    };
    // A tab's hotkey opens the island on that tab and collapses it when that tab is already
    // showing. With another tab showing, 100 raises expand again and switches to home instead of
    // closing. 108, 200 and 202 raise their own request and leave the island as it was, and the
    // ids with an empty list do nothing.
    const Case cases[] = {
        {false, "media", 100, {"expand"}, "home", true},
        {true, "home", 100, {"collapse"}, "home", false},
        {true, "media", 100, {"expand"}, "home", true},
        {false, "home", 101, {"expand"}, "media", true},
        {false, "home", 103, {"expand"}, "clock", true},
        {false, "home", 104, {"expand"}, "drop", true},
        {false, "home", 107, {"expand"}, "stats", true},
        {true, "stats", 107, {"collapse"}, "stats", false},
        {false, "clock", 201, {"expand"}, "clock", true},
        {true, "clock", 201, {"collapse"}, "clock", false},
        {false, "home", 108, {"settings"}, "home", false},
        {false, "home", 200, {"screenshot"}, "home", false},
        {false, "home", 202, {"freeze"}, "home", false},
        {false, "home", 102, {}, "home", false},
        {false, "home", 106, {}, "home", false},
        {false, "home", 206, {}, "home", false},
        {false, "home", 203, {}, "home", false},
        {false, "home", 999, {}, "home", false},
    };
    for (const Case& c : cases) {
        Island island(c.expanded, c.tab);
        // The flag belongs to the whole process, not to the island, so a fresh Island does not
        // clear what the case before set.
        process::opened_by_hotkey = false;
        core::run_hotkey_action(&island.window, c.id);
        EXPECT_EQ(island.raised, c.raised) << c.id << " on " << c.tab;
        EXPECT_EQ(island.window.get_active_tab(), c.tab_after) << c.id;
        EXPECT_EQ(process::opened_by_hotkey.load(), c.held_open) << c.id;
        // The window's own keyboard flag must agree with the process-wide one, both after an
        // opening and after a collapse.
        EXPECT_EQ(island.window.get_keyboard_open(), c.held_open) << c.id;
    }
    // Left cleared for the tests that run after this one in the same process.
    process::opened_by_hotkey = false;
    core::run_hotkey_action(nullptr, 100);  // the island is gone: nothing
}

}  // namespace
