// The mouse wheel over the island's lists, through the real tab gesture
// filter on the island window: a list that scrolls takes every turn of the
// wheel, also once it has reached its end, and the tab stays; where nothing
// scrolls, a turn steps the tabs as before.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "core/calendar_card.h"
#include "native/tab_gestures.h"
#include "panels_fixture.h"
#include "ui/island_rows.h"

namespace {

using lumox::test::PanelsFixture;

class WheelOverLists : public ::testing::Test {
protected:
    // The island open on `tab`, its window watched by the tab gestures.
    void open(const char* tab) {
        tab_ = tab;
        f.show(QString::fromLatin1(tab));
        new lumox::native::TabGestureFilter(
            f.qml().window(), [this] { return tab_; }, [this](bool next) { steps.push_back(next); },
            [this] { return now; });
    }
    // One detent at the centre of the named item, far enough from the last
    // one that each may step the tabs; then the list's motion ends.
    void turn(const char* over, QPoint angle) {
        now += 1000;
        const QPointF at = f.centre(over);
        QWheelEvent e(at, f.qml().window()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        e.setTimestamp(static_cast<quint64>(now));  // the list reads the pace of the turns from it
        QCoreApplication::sendEvent(f.qml().window(), &e);
        f.settle(400);
    }
    double prop(const char* item, const char* name) { return f.item(item)->property(name).toDouble(); }

    PanelsFixture f;
    std::vector<bool> steps;

private:
    std::string tab_;
    std::uint64_t now = 1'000'000;
};

const QPoint kDown(0, -120), kUp(0, 120), kTiltRight(-120, 0);

TEST_F(WheelOverLists, TheWorldClockListKeepsTheWheelPastBothEnds) {
    for (const char* key : {"del", "syd"})
        f.state().setProperty((std::string("world_city_visible_") + key).c_str(), true);
    open("clock");
    ASSERT_DOUBLE_EQ(prop("world_clock_scroll", "contentHeight"), 5 * 41);
    for (int i = 0; i < 8; ++i) turn("world_clock_scroll", kDown);
    EXPECT_DOUBLE_EQ(prop("world_clock_scroll", "contentY"), 5 * 41 - 130) << "scrolled to its end";
    for (int i = 0; i < 8; ++i) turn("world_clock_scroll", kUp);
    EXPECT_DOUBLE_EQ(prop("world_clock_scroll", "contentY"), 0);
    turn("world_clock_scroll", kTiltRight);
    EXPECT_TRUE(steps.empty()) << steps.size() << " tab steps";
    // Beside the list the wheel still steps the tabs.
    turn("clock_face", kDown);
    EXPECT_EQ(steps, std::vector<bool>{true});
}

TEST_F(WheelOverLists, ThreeCitiesFitAndTheWheelOverThemStepsTheTabs) {
    open("clock");
    ASSERT_DOUBLE_EQ(prop("world_clock_scroll", "contentHeight"), 3 * 41);
    turn("world_clock_scroll", kDown);
    EXPECT_EQ(steps, std::vector<bool>{true});
}

TEST_F(WheelOverLists, TheShelfStripScrollsSidewaysWithEitherWheelAndKeepsItAtItsEnd) {
    std::vector<lumox::ui::ShelfRow> rows;
    for (int i = 0; i < 8; ++i) {
        lumox::ui::ShelfRow r;
        r.name = QStringLiteral("file %1.txt").arg(i);
        r.path = QStringLiteral("/home/me/") + r.name;
        r.id = "file://" + r.path;
        r.size_text = "1.0 KB";
        rows.push_back(r);
    }
    f.state().set_shelf_items(lumox::ui::to_model(rows));
    open("drop");
    const double end = prop("shelf_strip", "contentWidth") - prop("shelf_strip", "width");
    ASSERT_GT(end, 0);
    // How far from its start (a list's start may lie before 0).
    const auto scrolled = [&] { return prop("shelf_strip", "contentX") - prop("shelf_strip", "originX"); };
    turn("shelf_strip", kDown);
    EXPECT_DOUBLE_EQ(scrolled(), 60) << "rolled toward the user: on to the right";
    for (int i = 0; i < 30; ++i) turn("shelf_strip", kDown);
    EXPECT_DOUBLE_EQ(scrolled(), end);
    turn("shelf_strip", kUp);
    EXPECT_DOUBLE_EQ(scrolled(), end - 60);
    turn("shelf_strip", kTiltRight);
    EXPECT_TRUE(steps.empty()) << steps.size() << " tab steps";
}

TEST_F(WheelOverLists, TheCalendarCardsEventsKeepTheWheel) {
    const lumox::core::DayNumber monday = *lumox::core::day_of(2026, 1, 5);
    auto strip = lumox::core::make_calendar_strip(monday);
    lumox::core::install_calendar_card_handlers(f.state(), &f.state(), strip);
    f.state().set_calendar_has_feed(true);
    for (int i = 0; i < 5; ++i)
        strip->state.events.push_back({"Meeting " + std::to_string(i), "Jan 05, 9:00 AM", 20260105090000 + i * 10000, false});
    f.state().set_calendar_strip_offset(180);
    lumox::core::build_calendar_strip(f.state(), 180, strip->state.events, true, monday, monday);
    open("home");
    const double end = prop("calendar_events_list", "contentHeight") - prop("calendar_events_list", "height");
    ASSERT_GT(end, 0) << "five events do not fit";
    for (int i = 0; i < 8; ++i) turn("calendar_events_list", kDown);
    EXPECT_NEAR(prop("calendar_events_list", "contentY"), end, 0.5);
    turn("calendar_events_list", kTiltRight);
    EXPECT_TRUE(steps.empty()) << steps.size() << " tab steps";
}

}  // namespace
