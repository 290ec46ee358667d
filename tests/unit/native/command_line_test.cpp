// What the command line asks: run, print the usage, or hand an action to the
// running copy, by the names the Keyboard Shortcuts page holds.
#include <gtest/gtest.h>

#include "native/command_line.h"
#include "native/hotkey_ids.h"

namespace lumox::native {
namespace {

// Each row gives the arguments and the kind and action expected from them. The scan looks past
// options it does not own, so --version after "-platform", "xcb" still counts, and when two flags
// ask for different things the earlier one decides.
TEST(CommandLine, ReadsWhatItIsAsked) {
    using K = Command::Kind;
    const struct {
        std::vector<std::string_view> args;
        K kind;
        const char* action;
    } cases[] = {
        {{}, K::Run, ""},
        {{"-platform", "xcb"}, K::Run, ""},  // the toolkit's own
        {{"--help"}, K::Usage, ""},
        {{"-h"}, K::Usage, ""},
        {{"--version"}, K::Version, ""},
        {{"-platform", "xcb", "--version"}, K::Version, ""},
        {{"--help", "--version"}, K::Usage, ""},  // the first one asked
        {{"--toggle"}, K::Action, "toggle_lumox"},
        {{"--action", "quick_screenshot"}, K::Action, "quick_screenshot"},
        {{"--action=tab_clock"}, K::Action, "tab_clock"},
        {{"--action", "media_play"}, K::Action, "media_play"},
        {{"--action"}, K::Wrong, ""},
        {{"--action", "fly"}, K::Wrong, ""},
        // Shortcuts that do nothing are no actions.
        {{"--action", "tab_calendar"}, K::Wrong, ""},
        {{"--action", "quick_record_toggle"}, K::Wrong, ""},
    };
    for (const auto& c : cases) {
        const Command command = read_command_line(c.args);
        // back() on an empty vector is undefined, so the row without arguments prints an empty
        // label instead.
        EXPECT_EQ(command.kind, c.kind) << (c.args.empty() ? "" : c.args.back());
        EXPECT_EQ(command.action, c.action);
        // A problem text comes with Wrong and with no other kind.
        EXPECT_EQ(command.problem.empty(), c.kind != K::Wrong);
    }
    EXPECT_EQ(read_command_line({"--action", "fly"}).problem, "no action named \"fly\" (see --help)");
}

TEST(CommandLine, TheUsageNamesEveryActionThatRuns) {
    const std::string usage = usage_text();
    for (const ShortcutSlot& slot : kShortcutSlots) {
        // The two blanks before the name and the one after it pin the whole word, so a name that
        // merely begins or ends a longer one is not taken as listed.
        const bool listed = usage.find("  " + std::string(slot.field) + " ") != std::string::npos;
        // This checks both directions: a slot that runs must be listed, and one that does nothing
        // must be absent.
        EXPECT_EQ(listed, command_action(slot.field).has_value()) << slot.field;
        if (command_action(slot.field)) {
            // The action handed on is the slot's hotkey_id, not the field typed on the command
            // line.
            EXPECT_EQ(*command_action(slot.field), slot.hotkey_id);
        }
    }
    EXPECT_NE(usage.find("lumox --toggle"), std::string::npos);
    EXPECT_NE(usage.find("lumox --version"), std::string::npos);
}

TEST(CommandLine, TheVersionLineNamesTheRunningVersion) {
    EXPECT_EQ(version_text(), "Lumox 0.1.0\n");
}

}  // namespace
}  // namespace lumox::native
