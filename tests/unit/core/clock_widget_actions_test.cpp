// Selecting and removing clock widgets from the Widget Studio, on fake
// widget windows: where the selection goes, and indexes that name no slot.
#include "core/clock_widget_actions.h"

#include <gtest/gtest.h>

#include "fakes/fake_widget_windows.h"
#include "platform/fake/fake_widget_window.h"
#include "settings/store.h"
#include "support/fake_platform.h"
#include "ui/settings_window.h"

namespace lumox::core {
namespace {

// Each clock has its own size, so the size shown in the editor tells which widget it is on.
constexpr const char* kThree = R"({"widgets": {"enabled": true, "stats_enabled": true, "clock_count": 3,
    "clock_instances": [{"size": "S"}, {"size": "L"}, {"size": "XL"}]}})";

class ClockWidgetActions : public ::testing::Test {
protected:
    ClockWidgetActions() {
        test::write_file(settings::settings_path(), kThree);
        // The settings are cached, so the caches are dropped after the file is written and before
        // the manager reads them to open its three clock windows.
        settings::reset_settings_caches();
        manager->update_widget_lifecycles();
    }
    // Keeps the next test from reading this one's widgets out of the cache.
    ~ClockWidgetActions() override { settings::reset_settings_caches(); }
    ClockWidgetRemoval removal() {
        // Holds a plain pointer to the window and a callback on this fixture, so the result must
        // not outlive the test.
        return {&window, manager, [this] { manager->update_widget_lifecycles(); }};
    }

    test::FakePlatform fx;
    std::shared_ptr<test::FakeWidgetWindows> windows = std::make_shared<test::FakeWidgetWindows>();
    std::shared_ptr<platform::FakeWidgetWindow> system = std::make_shared<platform::FakeWidgetWindow>();
    std::shared_ptr<native::WidgetManager> manager = std::make_shared<native::WidgetManager>(windows, system);
    ui::SettingsWindow window;
};

// The editor stays on the widget it showed; when that one goes, on the one
// now at its place (or the last).
TEST_F(ClockWidgetActions, TheSelectionStaysOnTheEditedWidget) {
    // Removing a slot before the selected one shifts the selection down: with 2 selected and 0
    // removed, XL moves to 1 and stays selected. Removing the selected slot 1 puts XL in its
    // place, and removing the selected last slot falls back to L.
    const struct {
        int selected, removed, after;
        const char* size;  // what the editor shows after
    } cases[] = {{1, 1, 1, "XL"}, {2, 0, 1, "XL"}, {0, 2, 0, "S"}, {2, 2, 1, "L"}, {1, 0, 0, "L"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << " " << c.removed);
        // The case before removed a clock from the file, so the three are written again.
        test::write_file(settings::settings_path(), kThree);
        settings::reset_settings_caches();
        manager->update_widget_lifecycles();
        window.set_selected_widget_index(c.selected);
        remove_clock_at(removal(), c.removed);
        EXPECT_EQ(window.get_selected_widget_index(), c.after);
        EXPECT_EQ(window.get_widget_size(), c.size);
        EXPECT_EQ(window.get_widgets_clock_count(), 2);
        EXPECT_EQ(manager->clock_windows().size(), 2u);
    }
}

TEST_F(ClockWidgetActions, AnIndexOutsideTheFiveSlotsIsIgnored) {
    const std::string before = test::read_file(settings::settings_path());
    // None of the three clocks has size M, so a load into the editor would replace it.
    window.set_widget_size("M");
    // Just below the first slot, just past the last, and the largest int, which would overflow if
    // anything were added to it.
    for (int index : {-1, 5, 2147483647}) {
        remove_clock_at(removal(), index);
        on_select_clock_widget(&window, index);
    }
    EXPECT_EQ(test::read_file(settings::settings_path()), before);
    EXPECT_EQ(manager->clock_windows().size(), 3u);
    EXPECT_EQ(window.get_widget_size(), "M") << "nothing was loaded into the editor";
    // A valid index does load, which shows that the calls above were ignored because of their
    // index.
    on_select_clock_widget(&window, 2);
    EXPECT_EQ(window.get_widget_size(), "XL");
    EXPECT_EQ(window.get_card_size_1(), "L");
}

TEST_F(ClockWidgetActions, WithTheSettingsWindowGoneTheWidgetIsStillRemoved) {
    // The removal must reach both the saved settings and the open windows without an editor to
    // update.
    remove_clock_at({nullptr, manager, [this] { manager->update_widget_lifecycles(); }}, 0);
    EXPECT_EQ(manager->clock_windows().size(), 2u);
    EXPECT_EQ(settings::load_settings().widgets.clock_count, 2);
    on_select_clock_widget(nullptr, 0);  // nothing to show it in
}

}  // namespace
}  // namespace lumox::core
