// The desktop widget manager against fake windows: a table of widgets
// sections before and after an update, with the windows kept, created and
// removed; then what each kind of window is given.
#include "native/widget_manager.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_widget_windows.h"
#include "platform/fake/fake_widget_window.h"
#include "settings/clock_instances.h"
#include "settings/store.h"
#include "support/fake_platform.h"

namespace lumox::native {
namespace {

// Members are built before the constructor's body and destroyed after the destructor's, so both
// cache resets run while the fake platform is in place, and no settings read by one test reach the
// next.
class WidgetManagerTest : public ::testing::Test {
protected:
    WidgetManagerTest() { settings::reset_settings_caches(); }
    ~WidgetManagerTest() override { settings::reset_settings_caches(); }

    // A settings.json holding only this widgets section, read afresh.
    void set_widgets(const std::string& section) {
        // The caches are dropped once the file is written, so the next update loads this section;
        // a cached copy would still show it the earlier one.
        test::write_file(settings::settings_path(), "{\"widgets\": " + section + "}");
        settings::reset_settings_caches();
    }

    // Each open window by its key ("clock 0", "generic notes").
    std::map<std::string, const void*> open_windows() const {
        std::map<std::string, const void*> open;
        for (std::size_t i = 0; i < manager.clock_windows().size(); ++i)
            open["clock " + std::to_string(i)] = manager.clock_windows()[i].get();
        for (const auto& [id, window] : manager.generic_windows()) open["generic " + id] = window.get();
        return open;
    }

    // Declared first and so destroyed last: the manager and the fakes below go before the platform
    // they were set up under.
    test::FakePlatform fx;
    std::shared_ptr<test::FakeWidgetWindows> windows = std::make_shared<test::FakeWidgetWindows>();
    std::shared_ptr<platform::FakeWidgetWindow> system = std::make_shared<platform::FakeWidgetWindow>();
    // Shares both fakes with the tests, which read back from them what the manager did, such as
    // positions, click-through and the number of windows made.
    WidgetManager manager{windows, system};
};

// The three lists are compared as whole vectors and are filled from sorted maps, so a case has to
// name its keys in ascending order, clocks before generics.
struct DiffCase {
    const char* name;
    const char* before;
    const char* after;
    std::vector<std::string> kept;     // open before and after: the same window
    std::vector<std::string> created;  // open only after
    std::vector<std::string> removed;  // open only before: hidden and released
};

// The two constants turn the clocks on through different switches: with the master switch on,
// either stats_enabled or clock_enabled is enough.
constexpr const char* kTwoClocks = R"({"enabled": true, "stats_enabled": true, "clock_count": 2})";
constexpr const char* kThreeClocks = R"({"enabled": true, "clock_enabled": true, "clock_count": 3})";

// clock_count is cut to a whole number and held to 0 through 5: 2.7 gives 2, -3 gives 0 and 1e6
// gives 5. A clock's key is its position, so a change of count adds or drops keys at the end. A
// generic window's key is its instance id, so the order of the instances does not matter to it.
const DiffCase kDiffCases[] = {
    {"a count of 2.7 gives two clock widgets", "{}",
     R"({"enabled": true, "stats_enabled": true, "clock_count": 2.7})", {}, {"clock 0", "clock 1"}, {}},
    {"the master switch off removes every window",
     R"({"enabled": true, "stats_enabled": true, "clock_count": 1, "instances": [{"id": "notes"}]})",
     R"({"enabled": false, "stats_enabled": true, "clock_count": 1, "instances": [{"id": "notes"}]})", {}, {},
     {"clock 0", "generic notes"}},
    {"clock_enabled off alone keeps them while stats_enabled is on",
     R"({"enabled": true, "stats_enabled": true, "clock_enabled": true, "clock_count": 1})",
     R"({"enabled": true, "stats_enabled": true, "clock_enabled": false, "clock_count": 1})", {"clock 0"}, {}, {}},
    {"both clock switches off remove the clock widgets only",
     R"({"enabled": true, "clock_enabled": true, "clock_count": 1, "instances": [{"id": "notes"}]})",
     R"({"enabled": true, "clock_count": 1, "instances": [{"id": "notes"}]})", {"generic notes"}, {}, {"clock 0"}},
    {"lowering the count from 3 to 1 keeps window 0", kThreeClocks,
     R"({"enabled": true, "clock_enabled": true, "clock_count": 1})", {"clock 0"}, {}, {"clock 1", "clock 2"}},
    {"raising the count keeps the open windows", kTwoClocks,
     R"({"enabled": true, "stats_enabled": true, "clock_count": 3})", {"clock 0", "clock 1"}, {"clock 2"}, {}},
    {"a count of 0 gives none", kTwoClocks, R"({"enabled": true, "stats_enabled": true, "clock_count": 0})", {}, {},
     {"clock 0", "clock 1"}},
    {"a negative count gives none", kTwoClocks, R"({"enabled": true, "stats_enabled": true, "clock_count": -3})",
     {}, {}, {"clock 0", "clock 1"}},
    {"a count beyond five opens five", "{}", R"({"enabled": true, "stats_enabled": true, "clock_count": 1e6})", {},
     {"clock 0", "clock 1", "clock 2", "clock 3", "clock 4"}, {}},
    {"a hidden instance loses its window; an empty id never has one",
     R"({"enabled": true, "instances": [{"id": "a"}, {"id": "b"}]})",
     R"({"enabled": true, "instances": [{"id": "a", "visible": false}, {"id": "b"}, {"id": ""}]})", {"generic b"},
     {}, {"generic a"}},
    {"two instances with one id share one window", "{}",
     R"({"enabled": true, "instances": [{"id": "x", "title": "First"}, {"id": "x", "title": "Second"}]})", {},
     {"generic x"}, {}},
    {"an unchanged section changes no window", kTwoClocks, kTwoClocks, {"clock 0", "clock 1"}, {}, {}},
};

TEST_F(WidgetManagerTest, SettingsBeforeAndAfterGiveTheWindowsKeptCreatedAndRemoved) {
    for (const DiffCase& c : kDiffCases) {
        SCOPED_TRACE(c.name);
        // A new manager for each case, so the windows open beforehand come from the case's own
        // first section and not from the case before.
        WidgetManager m{windows, system};
        set_widgets(c.before);
        m.update_widget_lifecycles();
        // Weak pointers, as a shared one held here would keep a removed window alive and the
        // expired() check below could not pass.
        std::map<std::string, std::weak_ptr<const void>> before;
        for (std::size_t i = 0; i < m.clock_windows().size(); ++i)
            before["clock " + std::to_string(i)] = m.clock_windows()[i];
        for (const auto& [id, w] : m.generic_windows()) before["generic " + id] = w;
        std::map<std::string, const void*> before_ptr;
        // The address tells a kept window from a new one under the same key. The lock lasts only
        // for this expression and leaves no owner behind.
        for (const auto& [key, weak] : before) before_ptr[key] = weak.lock().get();

        set_widgets(c.after);
        m.update_widget_lifecycles();

        std::vector<std::string> kept, created, removed;
        std::map<std::string, const void*> after;
        for (std::size_t i = 0; i < m.clock_windows().size(); ++i) {
            EXPECT_TRUE(m.clock_windows()[i]->shown());
            after["clock " + std::to_string(i)] = m.clock_windows()[i].get();
        }
        for (const auto& [id, w] : m.generic_windows()) {
            EXPECT_TRUE(w->shown());
            after["generic " + id] = w.get();
        }
        // A key that was open before but now has a different window counts as created, which fails
        // a case expecting it kept. count() comes first because operator[] would add a null entry
        // for a missing key.
        for (const auto& [key, ptr] : after)
            (before_ptr.count(key) && before_ptr[key] == ptr ? kept : created).push_back(key);
        // Removal goes by key alone, so a replaced window is reported under created and not here.
        // An expired pointer shows that the manager gave up the last reference.
        for (const auto& [key, weak] : before) {
            if (after.count(key)) continue;
            removed.push_back(key);
            EXPECT_TRUE(weak.expired()) << key << " is released";
        }
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(created, c.created);
        EXPECT_EQ(removed, c.removed);
    }
}

// Going from 3 to 1 takes index 2 and then index 1, so index 0 keeps both its place and its
// window.
TEST_F(WidgetManagerTest, LoweringTheCountRemovesFromTheEndAndLogsEachEnd) {
    set_widgets(kThreeClocks);
    manager.update_widget_lifecycles();
    const std::uint64_t first = manager.clock_windows()[0]->id;
    // The capture starts after the first update, so it holds only what the second one prints.
    testing::internal::CaptureStdout();
    set_widgets(R"({"enabled": true, "clock_enabled": true, "clock_count": 1})");
    manager.update_widget_lifecycles();
    const std::string out = testing::internal::GetCapturedStdout();
    const auto two = out.find("[LIFECYCLE-LOG] destruction: Clock Widget 2 ID = ");
    const auto one = out.find("[LIFECYCLE-LOG] destruction: Clock Widget 1 ID = ");
    // Both lines have to be present before their order means anything: npos is the largest value,
    // so a missing second line would pass as coming later.
    ASSERT_NE(two, std::string::npos) << out;
    ASSERT_NE(one, std::string::npos) << out;
    EXPECT_LT(two, one) << "window 2 goes first";
    EXPECT_EQ(manager.clock_windows()[0]->id, first);
}

// Each instance is a window on the desktop: a list of hundreds makes only
// the first ones, and says so.
TEST_F(WidgetManagerTest, AHandEditedListOfManyWidgetsMakesOnlyTheFirstWindows) {
    // Entries w0 to w55, the cap of 16 plus 40. With the extra w0 put in front below, the list has
    // 57 entries but 56 different ids, and the log counts the ids.
    std::string list;
    for (std::size_t i = 0; i < lumox::native::kMaxGenericWidgets + 40; ++i)
        list += (i ? ", " : "") + std::string(R"({"id": "w)") + std::to_string(i) + R"("})";
    set_widgets(R"({"enabled": true, "instances": [{"id": "w0"}, )" + list + "]}");
    testing::internal::CaptureStdout();
    manager.update_widget_lifecycles();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(windows->generics_made, static_cast<int>(lumox::native::kMaxGenericWidgets));
    EXPECT_EQ(manager.generic_windows().size(), lumox::native::kMaxGenericWidgets);
    EXPECT_TRUE(manager.generic_windows().count("w0"));
    // This is w15, the sixteenth id. Had the second w0 used up a place, the last window would be
    // w14.
    EXPECT_TRUE(manager.generic_windows().count("w" + std::to_string(lumox::native::kMaxGenericWidgets - 1)))
        << "a repeated id takes no place of its own";
    EXPECT_NE(out.find("[WIDGET-DEBUG] update_widget_lifecycles: 56 widgets capped at 16"), std::string::npos) << out;
}

TEST_F(WidgetManagerTest, NoWidgetConfiguredMakesNoWindow) {
    set_widgets("{}");
    manager.update_widget_lifecycles();
    // Neither clock switch is on, so the count of 3 opens nothing, and the one instance is hidden.
    set_widgets(R"({"enabled": true, "clock_count": 3, "instances": [{"id": "a", "visible": false}]})");
    manager.update_widget_lifecycles();
    // These count windows ever made, so one opened and removed again within an update would show
    // as well.
    EXPECT_EQ(windows->clocks_made + windows->generics_made, 0);
}

TEST_F(WidgetManagerTest, ClockWindowsShowTheirInstanceAndTheSectionLock) {
    // One entry for two clocks: clock 0 reads its own values, clock 1 falls past the end of the
    // list. Colour and radius differ between the entry and the section, so a value taken from the
    // wrong place shows.
    set_widgets(R"({"enabled": true, "stats_enabled": true, "clock_count": 2, "locked": false,
                    "stats_cpu_color": "#00FF00", "stats_border_radius": 12.9,
                    "clock_instances": [{"size": "L", "opacity": 0.5, "cpu_color": "#FF2D55",
                                         "border_radius": 30.7, "show_cpu": false, "show_battery": true}]})");
    manager.update_widget_lifecycles();
    ASSERT_EQ(manager.clock_windows().size(), 2u);
    const ui::StatsWidgetWindow& first = manager.clock_windows()[0]->state();
    EXPECT_EQ(first.get_window_title(), "Lumox Clock Widget 0");
    EXPECT_EQ(first.get_size_name(), "L");
    EXPECT_DOUBLE_EQ(first.get_background_opacity(), 0.5);
    EXPECT_EQ(first.get_text_color(), QColor(0xFF, 0x2D, 0x55));
    // Radii are cut, not rounded: 30.7 gives 30 here, and 12.9 gives 12 for the second clock.
    EXPECT_EQ(first.get_corner_radius(), 30);
    EXPECT_FALSE(first.get_locked());
    // The hour of the run decides between am and pm, so both pass; an empty marker, as the second
    // clock has, does not.
    EXPECT_TRUE(first.get_ampm_text() == "am" || first.get_ampm_text() == "pm") << first.get_ampm_text().toStdString();
    // Past the list: the section's stats_ template.
    const ui::StatsWidgetWindow& second = manager.clock_windows()[1]->state();
    EXPECT_EQ(second.get_window_title(), "Lumox Clock Widget 1");
    EXPECT_EQ(second.get_size_name(), "M");
    EXPECT_EQ(second.get_text_color(), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(second.get_corner_radius(), 12);
    EXPECT_EQ(second.get_ampm_text(), "") << "24-hour by default";
}

TEST_F(WidgetManagerTest, GenericWindowsTakeTheirInstanceWithItsFallbacks) {
    // A title or type of spaces counts as missing, and an opacity of 0 gives way to the section's
    // 0.5. An instance's opacity above 1 is taken as a percentage: 5 would be 0.05 and is raised
    // to the floor of 0.10, while 250 would be 2.5 and is held to 1.0.
    set_widgets(R"({"enabled": true, "opacity": 0.5, "instances": [
        {"id": "blank", "title": "   ", "type": " ", "opacity": 0},
        {"id": "faint", "title": "Notes", "type": "notes", "opacity": 5},
        {"id": "bright", "opacity": 250, "locked": true}]})");
    manager.update_widget_lifecycles();
    const auto& w = manager.generic_windows();
    ASSERT_EQ(w.size(), 3u);
    const ui::GenericWidgetWindow& blank = w.at("blank")->state();
    EXPECT_EQ(blank.get_widget_title(), "Widget");
    EXPECT_EQ(blank.get_widget_type(), "widget");
    EXPECT_DOUBLE_EQ(blank.get_background_opacity(), 0.5);
    EXPECT_EQ(blank.get_widget_id(), "blank");
    EXPECT_TRUE(blank.get_locked()) << "the section is locked by default";
    EXPECT_EQ(w.at("faint")->state().get_widget_title(), "Notes");
    EXPECT_DOUBLE_EQ(w.at("faint")->state().get_background_opacity(), 0.10);
    EXPECT_DOUBLE_EQ(w.at("bright")->state().get_background_opacity(), 1.0);
}

TEST_F(WidgetManagerTest, ClickThroughFollowsTheSectionAndALockedInstanceAtTheNextUpdate) {
    set_widgets(R"({"enabled": true, "clock_enabled": true, "clock_count": 1, "locked": false,
                    "instances": [{"id": "a", "locked": true}]})");
    manager.update_widget_lifecycles();
    // Both pointers serve all three updates, which works because these windows stay open
    // throughout and are not made anew.
    QWindow* clock = manager.clock_windows()[0]->window();
    QWindow* generic = manager.generic_windows().at("a")->window();
    EXPECT_FALSE(system->click_through[clock]);
    EXPECT_FALSE(system->click_through[generic]) << "a new window takes the section's flag alone";
    // The settings are the same as before; what differs is that the window already exists.
    manager.update_widget_lifecycles();
    EXPECT_TRUE(system->click_through[generic]) << "an existing one also its instance's lock";

    // The instance no longer has a lock of its own, so the generic window's flag now comes from
    // the section.
    set_widgets(R"({"enabled": true, "clock_enabled": true, "clock_count": 1, "click_through": true,
                    "instances": [{"id": "a"}]})");
    manager.update_widget_lifecycles();
    EXPECT_TRUE(system->click_through[clock]) << "switched while shown";
    EXPECT_TRUE(system->click_through[generic]);
}

TEST_F(WidgetManagerTest, WindowsArePlacedOnTheirMonitorFromTheStoredPositions) {
    // Stored distances are multiplied by this scale, while the window sizes below are already in
    // pixels: 300 is a clock's 240 times 1.25.
    system->window_scale = 1.25;
    system->default_width = 300;
    system->default_height = 173;
    set_widgets(R"({"enabled": true, "clock_enabled": true, "clock_count": 2,
                    "clock_instances": [{"pos_x": 40, "pos_y": 60}],
                    "instances": [{"id": "a", "x": 100, "y": 5000}]})");
    manager.update_widget_lifecycles();
    const auto at = [&](QWindow* w) { return system->windows.at(w); };
    // Clock 0: 1920 - 300 - 50 from the right edge, 75 from the top.
    EXPECT_EQ(at(manager.clock_windows()[0]->window()).x, 1570);
    EXPECT_EQ(at(manager.clock_windows()[0]->window()).y, 75);
    // Clock 1 has no stored place: the default row, 40 + 240 + 20 from the right.
    EXPECT_EQ(at(manager.clock_windows()[1]->window()).x, 1920 - 300 - 375);
    // The default top distance is 140, and 140 * 1.25 = 175. Sideways the row's 300 becomes 375 in
    // the same way.
    EXPECT_EQ(at(manager.clock_windows()[1]->window()).y, 175);
    // Generic: from the left edge; beyond the room it stands against the bottom.
    EXPECT_EQ(at(manager.generic_windows().at("a")->window()).x, 125);
    // 5000 * 1.25 = 6250 lies far below the screen, so the top is held to 1080 - 173 = 907, where
    // the whole window still fits.
    EXPECT_EQ(at(manager.generic_windows().at("a")->window()).y, 1080 - 173);
}

TEST_F(WidgetManagerTest, ClocksAtTheirDefaultPlaceGoWithTheIslandsMonitor) {
    // The windows stand on the left monitor; the island on the right one.
    PixelRect island{1920, 0, 1920, 1080};
    // The callback reads `island` by reference and is asked again at the next update, so changing
    // the variable below moves the row without a second call here.
    manager.follow_island([&island] { return std::optional<PixelRect>(island); });
    set_widgets(R"({"enabled": true, "clock_enabled": true, "clock_count": 2,
                    "clock_instances": [{"pos_x": 40, "pos_y": 60}]})");
    manager.update_widget_lifecycles();
    const auto at = [&](std::size_t i) { return system->windows.at(manager.clock_windows()[i]->window()); };
    EXPECT_EQ(at(0).x, 1920 - 240 - 40) << "a stored place stays on its monitor";
    // The right monitor ends at 1920 + 1920 = 3840. The row keeps 40 + 240 + 20 = 300 from that
    // edge, which puts the second clock at 3300.
    EXPECT_EQ(at(1).x, 3840 - 240 - 300) << "the default row stands on the island's monitor";
    EXPECT_EQ(at(1).y, 140);
    island = {0, 0, 1280, 720};  // the island moved to another monitor
    manager.update_widget_lifecycles();
    EXPECT_EQ(at(0).x, 1920 - 240 - 40);
    EXPECT_EQ(at(1).x, 1280 - 240 - 300);
}

TEST_F(WidgetManagerTest, APlaceTheWindowManagerChoseIsNotSavedButPutRight) {
    set_widgets(R"({"enabled": true, "clock_enabled": true, "clock_count": 1,
                    "clock_instances": [{"pos_x": 40, "pos_y": 60}]})");
    manager.update_widget_lifecycles();
    QWindow* clock = manager.clock_windows()[0]->window();
    // A window manager put the window elsewhere; no drag moved it.
    system->windows[clock].x = 12;
    system->windows[clock].y = 700;
    // The update has to prefer the stored place to the one it finds. Had it saved the found one, x
    // 12 would have become a distance of 1920 - 240 - 12 = 1668 from the right edge.
    manager.update_widget_lifecycles();
    const settings::ClockInstanceSettings stored = settings::clock_instance_or_default(settings::load_settings().widgets, 0);
    EXPECT_EQ(stored.pos_x, 40);
    EXPECT_EQ(stored.pos_y, 60);
    EXPECT_EQ(system->windows.at(clock).x, 1920 - 240 - 40);
    EXPECT_EQ(system->windows.at(clock).y, 60);
}

// Where each window stood when it was first shown: a widget shown before it
// is placed appears at the monitor's corner and jumps.
class ShownAt : public QObject {
public:
    // Filters the whole application, since the windows to watch do not exist yet when this is set
    // up. A filter sees an event before its target does.
    explicit ShownAt(platform::FakeWidgetWindow& system) : system_(system) { qApp->installEventFilter(this); }
    // Taken out before the members go, so no later event reaches a half-destroyed object.
    ~ShownAt() override { qApp->removeEventFilter(this); }
    std::map<QWindow*, PixelRect> at;

    // try_emplace keeps the place of a window's first show and ignores later ones. A window
    // without a rect is entered at -1, -1, so that it cannot pass for one standing at the corner.
    // Returning false lets the event go on to its target.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (auto* window = qobject_cast<QWindow*>(object); window && event->type() == QEvent::Show)
            at.try_emplace(window, system_.window_rect(window).value_or(PixelRect{-1, -1, 0, 0}));
        return false;
    }

private:
    platform::FakeWidgetWindow& system_;
};

TEST_F(WidgetManagerTest, NewWindowsArePlacedBeforeTheyAreFirstShown) {
    // Has to exist before the update, which both makes and shows the windows.
    ShownAt shown(*system);
    set_widgets(R"({"enabled": true, "clock_enabled": true, "clock_count": 2,
                    "clock_instances": [{"pos_x": 100, "pos_y": 200}],
                    "instances": [{"id": "notes", "x": 300, "y": 400}]})");
    manager.update_widget_lifecycles();
    std::vector<QWindow*> created{manager.clock_windows()[0]->window(), manager.clock_windows()[1]->window(),
                                  manager.generic_windows().at("notes")->window()};
    for (QWindow* window : created) {
        ASSERT_TRUE(shown.at.count(window));
        // The place at the first show equals the final one, so the window did not move afterwards.
        EXPECT_EQ(shown.at[window], system->windows.at(window));
        // x 0 is the corner where an unplaced window would stand, and none of the three belongs
        // there; the second clock's default place is 1920 - 240 - 300 = 1380.
        EXPECT_NE(shown.at[window].x, 0);
    }
    EXPECT_EQ(shown.at[created[0]].x, 1920 - 240 - 100);
    EXPECT_EQ(shown.at[created[2]].y, 400);
}

}  // namespace
}  // namespace lumox::native

namespace lumox::native {
namespace {

// A window manager that iconifies a widget (show desktop, a pager) gets it
// back at once, every time; a removed widget is not brought back.
TEST_F(WidgetManagerTest, AMinimisedWidgetIsRestoredAtOnce) {
    set_widgets(kTwoClocks);
    manager.update_widget_lifecycles();
    ASSERT_EQ(manager.clock_windows().size(), 2u);
    QWindow* first = manager.clock_windows()[0]->window();
    // Two rounds, as the restoring has to go on working after its first use.
    for (int round = 0; round < 2; ++round) {
        first->setWindowStates(Qt::WindowMinimized);
        // Runs what is waiting in the event queue, so a restore that was posted rather than done
        // on the spot has happened before the checks.
        QCoreApplication::processEvents();
        EXPECT_EQ(first->windowStates(), Qt::WindowNoState) << round;
        EXPECT_TRUE(first->isVisible());
    }
    // Holding the window keeps it alive after the manager lets go of it, so it can still be
    // minimised and looked at.
    const std::shared_ptr<ClockWidgetWindow> second = manager.clock_windows()[1];
    ASSERT_TRUE(manager.remove_clock_window(1));
    second->window()->setWindowStates(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    EXPECT_FALSE(second->window()->isVisible());
}

}  // namespace
}  // namespace lumox::native
