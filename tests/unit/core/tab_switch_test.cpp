/*
 * Drives the tab handler and the scroll helper against an island state object and checks what they
 * leave behind: active tab, slide direction, previous tab and the process-wide tab. The first two
 * tests install the handler before the first selection, then wait in real time for the delayed
 * clearing of the previous tab. The last one calls scroll_tab with a recording callback in place
 * of the handler, so it sees only which id is raised.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "core/tab_switch.h"
#include "ui/vedudo_window.h"
#include "util/process_values.h"

using namespace lumox;

TEST(TabSwitch, SlidesTowardsTheNewTabAndClearsThePreviousOneLater) {
    ui::VedudoWindow island;
    core::install_tab_handler(island);
    struct Step {
        const char* select;
        const char* direction;
        const char* previous;
    };
    const Step steps[] = {
        {"media", "forward", "home"}, {"stats", "forward", "media"}, {"clock", "backward", "stats"},
        {"unknown", "backward", "clock"},  // unknown ids sort first
        {"drop", "forward", "unknown"},
    };
    // The steps share one island and build on each other: the expected previous tab is the one the
    // step before selected, beginning with home on a new window.
    for (const Step& s : steps) {
        island.invoke_tab_selected(s.select);
        EXPECT_EQ(island.get_active_tab(), s.select);
        EXPECT_EQ(island.get_slide_direction(), s.direction) << s.select;
        EXPECT_EQ(island.get_previous_tab(), s.previous) << s.select;
        EXPECT_EQ(process::current_tab(), s.select);
    }
    // The same tab again changes nothing; the slide ends 560 ms after the
    // last real change.
    island.invoke_tab_selected("drop");
    // Had the repeat counted as a change, drop itself would now be the previous tab.
    EXPECT_EQ(island.get_previous_tab(), "unknown");
    QTest::qWait(core::tab_slide_ms + 100);
    EXPECT_EQ(island.get_previous_tab(), "");

    // Without an island only the process-wide tab is kept.
    core::on_tab_selected(nullptr, "stats");
    EXPECT_EQ(process::current_tab(), "stats");
}

TEST(TabSwitch, ANewSelectionReplacesThePendingSlideEnd) {
    ui::VedudoWindow island;
    core::install_tab_handler(island);
    island.invoke_tab_selected("media");
    // With a 560 ms slide the second selection comes at about 360 ms. The first end would fall at
    // 560 and the second falls at 920, so the checks at about 660 and 1060 lie on either side of
    // the second.
    QTest::qWait(core::tab_slide_ms - 200);
    island.invoke_tab_selected("clock");
    QTest::qWait(300);  // past the first end, not the second
    EXPECT_EQ(island.get_previous_tab(), "media");
    QTest::qWait(400);
    EXPECT_EQ(island.get_previous_tab(), "");
}

TEST(TabSwitch, ScrollStepsThroughTheShownTabsAndWraps) {
    struct Case {
        std::vector<const char*> shown;  // among home, media, clock, drop, stats
        const char* active;
        bool forward;
        const char* selected;  // "" = nothing raised
    };
    const Case cases[] = {
        {{"media"}, "home", true, "media"},  // an active tab not shown counts as the first
        {{"home", "media", "stats"}, "stats", true, "home"},
        {{"home", "media", "stats"}, "stats", false, "media"},
        {{"home", "media", "clock"}, "calendar", true, "media"},
        {{"home", "media", "clock"}, "calendar", false, "clock"},
        {{"home", "media", "clock", "drop", "stats"}, "home", false, "stats"},
        {{"home", "media", "clock", "drop", "stats"}, "clock", true, "drop"},
        {{}, "home", true, ""},
    };
    for (const Case& c : cases) {
        ui::VedudoWindow island;
        // Compares as strings, because comparing two const char* values would compare addresses.
        auto shown = [&](const char* id) {
            return std::find_if(c.shown.begin(), c.shown.end(), [&](const char* s) { return std::string(s) == id; }) !=
                   c.shown.end();
        };
        island.set_tab_home_enabled(shown("home"));
        island.set_tab_media_enabled(shown("media"));
        island.set_tab_clock_enabled(shown("clock"));
        island.set_tab_drop_enabled(shown("drop"));
        island.set_tab_stats_enabled(shown("stats"));
        island.set_active_tab(c.active);
        // Stays empty when no selection is raised, which is what the row without shown tabs
        // expects.
        QString selected;
        island.on_tab_selected([&](const QString& id) { selected = id; });
        core::scroll_tab(island, c.forward);
        EXPECT_EQ(selected.toStdString(), c.selected) << c.active << (c.forward ? " forward" : " backward");
    }
}
