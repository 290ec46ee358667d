#include <gtest/gtest.h>

#include <QTest>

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
    QTest::qWait(core::tab_slide_ms - 200);
    island.invoke_tab_selected("clock");
    QTest::qWait(300);  // past the first end, not the second
    EXPECT_EQ(island.get_previous_tab(), "media");
    QTest::qWait(400);
    EXPECT_EQ(island.get_previous_tab(), "");
}
