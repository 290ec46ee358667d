// The widget context menu's commands on fake widget windows: what each writes
// into settings.json, what the settings window's Widget Studio then shows,
// and how the windows follow.
#include "core/widget_menu_commands.h"

#include <QQuickWindow>
#include <gtest/gtest.h>

#include "fakes/fake_widget_windows.h"
#include "native/widget_menu.h"
#include "platform/fake/fake_widget_window.h"
#include "settings/json_text.h"
#include "settings/store.h"
#include "support/fake_platform.h"
#include "ui/settings_window.h"
#include "util/process_values.h"

namespace lumox::core {
namespace {

// Runs menu commands against a real WidgetManager whose windows and window system are fakes. A
// test calls start_with to write the widgets section and open the windows, issues a command with a
// context from clock() or generic(), then compares the file, the settings window and the fake
// windows.
class WidgetMenuCommands : public ::testing::Test {
protected:
    // The settings caches belong to the process, so they are dropped before and after each test to
    // keep one test's settings out of the next. The members are already built when this body runs,
    // so the fake platform is in place by then.
    WidgetMenuCommands() { settings::reset_settings_caches(); }
    ~WidgetMenuCommands() override { settings::reset_settings_caches(); }

    // Takes the widgets section as JSON text. The order matters: the caches are dropped after the
    // file is written and before the manager looks, otherwise it could build its windows from
    // older settings.
    void start_with(const std::string& widgets) {
        test::write_file(settings::settings_path(), "{\"widgets\": " + widgets + "}");
        settings::reset_settings_caches();
        manager->update_widget_lifecycles();
    }
    // Reads the file from disk on each call, so a test sees what a command really wrote and not
    // what a cache holds.
    settings::Document file() const { return *settings::parse_document(test::read_file(settings::settings_path())); }
    // Clock widgets go by the kind "stats" plus a slot number counted from 0. The callback is how
    // a command makes the open windows follow the settings it has just changed.
    WidgetMenuContext clock(std::size_t index) {
        return {"stats", index, settings_window.get(), [this] { manager->update_widget_lifecycles(); }, manager};
    }
    // A generic widget is named by its own id and has no slot, hence the empty index.
    WidgetMenuContext generic(const std::string& id) {
        return {id, std::nullopt, settings_window.get(), [this] { manager->update_widget_lifecycles(); }, manager};
    }

    // Declared first so that it is built before the other members and destroyed after them.
    test::FakePlatform fx;
    std::shared_ptr<test::FakeWidgetWindows> windows = std::make_shared<test::FakeWidgetWindows>();
    std::shared_ptr<platform::FakeWidgetWindow> system = std::make_shared<platform::FakeWidgetWindow>();
    std::shared_ptr<native::WidgetManager> manager = std::make_shared<native::WidgetManager>(windows, system);
    std::unique_ptr<ui::SettingsWindow> settings_window = std::make_unique<ui::SettingsWindow>();
};

TEST_F(WidgetMenuCommands, TheLockAndClickThroughLabelsFollowTheSection) {
    settings::WidgetSettings widgets;
    widgets.locked = true;
    widgets.click_through = false;
    // The first number of each item is its command id, not its position: from the top the ids run
    // 1, 2, 5, 4, 0, 3. Labels name what a click will do, so a locked section offers to unlock.
    const auto items = native::widget_menu_items(widgets);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0], (native::WidgetMenuItem{1, "Configure Widget"}));
    EXPECT_EQ(items[1], (native::WidgetMenuItem{2, "Unlock Position (Allow Dragging)"}));
    EXPECT_EQ(items[2], (native::WidgetMenuItem{5, "Enable Click-Through (Invisible to Clicks)"}));
    EXPECT_EQ(items[3], (native::WidgetMenuItem{4, "Reset Position"}));
    EXPECT_EQ(items[4].id, 0) << "a separator";
    EXPECT_EQ(items[5], (native::WidgetMenuItem{3, "Close Widget"}));
    // Both flags are turned round at once, which would also expose labels that read each other's
    // flag.
    widgets.locked = false;
    widgets.click_through = true;
    EXPECT_EQ(native::widget_menu_items(widgets)[1].text, "Lock Position (Prevent Dragging)");
    EXPECT_EQ(native::widget_menu_items(widgets)[2].text, "Disable Click-Through");
}

TEST_F(WidgetMenuCommands, UnlockWritesFalseAndEveryClockWidgetAllowsDragging) {
    start_with(R"({"enabled": true, "clock_enabled": true, "clock_count": 2, "locked": true})");
    // Looks at slot 1, although the command comes from slot 0, because the lock belongs to the
    // whole section and not to one widget.
    ASSERT_TRUE(manager->clock_windows()[1]->state().get_locked());
    on_widget_menu_command(clock(0), native::kToggleLock);
    EXPECT_EQ(file()["widgets"]["locked"], false);
    EXPECT_FALSE(settings_window->get_widgets_locked());
    for (const auto& w : manager->clock_windows()) EXPECT_FALSE(w->state().get_locked());
}

TEST_F(WidgetMenuCommands, ClickThroughSwitchesEveryWindow) {
    start_with(R"({"enabled": true, "clock_enabled": true, "clock_count": 1, "instances": [{"id": "a"}]})");
    // The section has no click_through key yet, so the toggle starts from off and writes true. The
    // command comes from the generic widget and must still reach the clock window.
    on_widget_menu_command(generic("a"), native::kToggleClickThrough);
    EXPECT_EQ(file()["widgets"]["click_through"], true);
    EXPECT_TRUE(settings_window->get_widgets_click_through());
    EXPECT_TRUE(system->click_through[manager->clock_windows()[0]->window()]);
    EXPECT_TRUE(system->click_through[manager->generic_windows().at("a")->window()]);
}

TEST_F(WidgetMenuCommands, ClosingTheMiddleClockWidgetMovesTheLaterOneDown) {
    start_with(R"({"enabled": true, "clock_enabled": true, "stats_enabled": true, "clock_count": 3,
                   "clock_instances": [{"size": "S"}, {"size": "L"}, {"size": "XL"}]})");
    // Holds the third window from before the command, so that it can be recognised by identity in
    // its new slot.
    const auto last = manager->clock_windows()[2];
    // Selects a slot behind the one being closed, the case in which the selection has to move.
    settings_window->set_selected_widget_index(2);
    on_widget_menu_command(clock(1), native::kCloseWidget);

    ASSERT_EQ(manager->clock_windows().size(), 2u);
    // Removing slot 1 turns the sizes S, L, XL into S, XL. The window from slot 2 moves to slot 1
    // and takes its title from there, instead of being closed and made again.
    EXPECT_EQ(manager->clock_windows()[1], last);
    EXPECT_EQ(last->state().get_window_title(), "Lumox Clock Widget 1");
    EXPECT_EQ(last->state().get_size_name(), "XL");
    EXPECT_EQ(windows->clocks_made, 3) << "no window is made for the lower count";
    const settings::Document doc = file();
    EXPECT_EQ(doc["widgets"]["clock_count"], 2);
    EXPECT_EQ(doc["widgets"]["clock_instances"].size(), 2u);
    EXPECT_EQ(settings_window->get_widgets_clock_count(), 2);
    // The selection goes from 2 to 1 and so stays on the same XL widget.
    EXPECT_EQ(settings_window->get_selected_widget_index(), 1);
    EXPECT_EQ(settings_window->get_widget_size(), "XL") << "the editor shows the new selection";
}

TEST_F(WidgetMenuCommands, ClosingTheOnlyClockWidgetSwitchesTheClockWidgetsOff) {
    start_with(R"({"enabled": true, "clock_enabled": true, "stats_enabled": true, "clock_count": 1})");
    // Switched on beforehand, so that the false found below has to come from the command.
    settings_window->set_widgets_clock_enabled(true);
    on_widget_menu_command(clock(0), native::kCloseWidget);
    EXPECT_TRUE(manager->clock_windows().empty());
    const settings::Document doc = file();
    // The count goes from 1 to 0, and both switches in the file go off with it.
    EXPECT_EQ(doc["widgets"]["clock_count"], 0);
    EXPECT_EQ(doc["widgets"]["clock_enabled"], false);
    EXPECT_EQ(doc["widgets"]["stats_enabled"], false);
    EXPECT_FALSE(settings_window->get_widgets_clock_enabled());
    EXPECT_EQ(settings_window->get_selected_widget_index(), 0);
}

TEST_F(WidgetMenuCommands, ClosingAGenericWidgetRecordsItHiddenEvenWithoutAVisibleKey) {
    start_with(R"({"enabled": true, "instances": [{"id": "a", "title": "Keep"}, {"id": "b"}]})");
    // Neither instance has a visible key at first. The command has to add one to "a" alone and
    // keep that entry's other keys, such as its title.
    on_widget_menu_command(generic("a"), native::kCloseWidget);
    const settings::Document doc = file();
    EXPECT_EQ(doc["widgets"]["instances"][0]["visible"], false);
    EXPECT_EQ(doc["widgets"]["instances"][0]["title"], "Keep");
    EXPECT_FALSE(doc["widgets"]["instances"][1].contains("visible"));
    // The manager's map is keyed by instance id and holds open windows only, so a hidden widget is
    // missing from it.
    EXPECT_EQ(manager->generic_windows().count("a"), 0u);
    EXPECT_EQ(manager->generic_windows().count("b"), 1u);
}

TEST_F(WidgetMenuCommands, ResetPositionPutsTheWidgetBackInItsDefaultPlace) {
    start_with(R"({"enabled": true, "clock_enabled": true, "clock_count": 1,
                   "clock_instances": [{"pos_x": 500, "pos_y": 300}],
                   "instances": [{"id": "a", "x": 900, "y": 700}]})");
    QWindow* clock_window = manager->clock_windows()[0]->window();
    // pos_x of a clock widget is its distance from the right edge: on a screen 1920 wide with a
    // window of 240, a value of 500 puts the left side at 1180.
    ASSERT_EQ(system->windows.at(clock_window).x, 1920 - 240 - 500);
    on_widget_menu_command(clock(0), native::kResetPosition);
    settings::Document doc = file();
    // The command writes 44 and 86 to the section's own position fields, while the window lands 40
    // from the right edge, at 1640, and 120 from the top.
    EXPECT_EQ(doc["widgets"]["stats_pos_x"], 44);
    EXPECT_EQ(doc["widgets"]["stats_pos_y"], 86);
    EXPECT_EQ(system->windows.at(clock_window).x, 1920 - 240 - 40);
    EXPECT_EQ(system->windows.at(clock_window).y, 120);
    EXPECT_EQ(doc["widgets"]["clock_instances"][0]["pos_x"], 40) << "the default place is saved as placed";

    on_widget_menu_command(generic("a"), native::kResetPosition);
    doc = file();
    EXPECT_EQ(doc["widgets"]["instances"][0]["x"], 44);
    EXPECT_EQ(doc["widgets"]["instances"][0]["y"], 86);
    // A generic widget's x counts from the left edge, so the 44 written to its entry is also the
    // window's position.
    EXPECT_EQ(system->windows.at(manager->generic_windows().at("a")->window()).x, 44);
}

// Configure opens the Widget Studio with the editor on the widget the menu
// came from; a generic widget only names its kind and keeps the selection.
TEST_F(WidgetMenuCommands, ConfigureOpensTheStudioOnThatWidget) {
    start_with(R"({"enabled": true, "clock_enabled": true, "stats_enabled": true, "clock_count": 3,
                   "clock_instances": [{"size": "S"}, {"size": "L", "show_cpu": false}, {"size": "XL"}],
                   "instances": [{"id": "a"}]})");
    QQuickWindow window;
    settings_window->attach_window(&window);
    // Kept to show at the end that opening the studio twice leaves the file unchanged, byte for
    // byte.
    const std::string before = test::read_file(settings::settings_path());

    on_widget_menu_command(clock(1), native::kConfigureWidget);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(settings_window->get_current_page(), "widgets");
    EXPECT_EQ(settings_window->get_selected_widget_kind(), "stats");
    EXPECT_EQ(settings_window->get_selected_widget_index(), 1);
    EXPECT_EQ(settings_window->get_widget_size(), "L") << "the editor shows widget 1";
    // The false comes from show_cpu, the one switch stored for slot 1; the editor's 24-hour switch
    // reads that key.
    EXPECT_FALSE(settings_window->get_widget_24h());
    EXPECT_EQ(settings_window->get_card_size_2(), "XL") << "the cards are filled";

    // Hidden again so that the second command has to show the window itself.
    window.hide();
    on_widget_menu_command(generic("a"), native::kConfigureWidget);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(settings_window->get_selected_widget_kind(), "a");
    // Still 1 from the clock command: only the kind has changed.
    EXPECT_EQ(settings_window->get_selected_widget_index(), 1);
    EXPECT_EQ(test::read_file(settings::settings_path()), before) << "configuring writes nothing";
    EXPECT_EQ(windows->clocks_made, 3);
    // This flag belongs to the process and would outlast the test, so it is put back to false for
    // the tests that follow.
    process::settings_fixups_applied = false;
}

TEST_F(WidgetMenuCommands, UnknownIdsDoNothing) {
    start_with(R"({"enabled": true, "clock_enabled": true, "clock_count": 1})");
    const std::string before = test::read_file(settings::settings_path());
    // 0 is the id of the separator, and 6 lies just above the highest id in the menu, which is 5.
    on_widget_menu_command(clock(0), 0);
    on_widget_menu_command(clock(0), 6);
    EXPECT_EQ(test::read_file(settings::settings_path()), before);
    EXPECT_EQ(manager->clock_windows().size(), 1u);
}

}  // namespace
}  // namespace lumox::core
