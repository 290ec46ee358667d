// Click sequences on the Widget Studio page run through the real setting
// handlers: each starts from a small settings.json, and what the handlers
// wrote is compared byte for byte with tests/fixtures/settings/widget_studio/
// <case>.json; fake desktop widget windows show that the widgets followed at
// once.
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "core/clock_widget_actions.h"
#include "core/setting_handlers.h"
#include "core/window_fill.h"
#include "fakes/fake_widget_windows.h"
#include "native/widget_manager.h"
#include "platform/fake/fake_widget_window.h"
#include "services/services_state.h"
#include "settings/store.h"
#include "support/fake_platform.h"
#include "support/qml_fixture.h"
#include "ui/settings_window.h"

using lumox::test::QmlFixture;
using lumox::ui::SettingsWindow;
namespace settings = lumox::settings;
namespace core = lumox::core;
namespace native = lumox::native;

namespace {

// One parameterised case. The expected file is not a field: the test derives its path from the
// name, so a new entry needs a fixture file of the same name beside the others.
struct Sequence {
    // Serves as the gtest parameter name and as the fixture's file name, so it must be unique and
    // made of characters that gtest accepts in a test name.
    const char* name;
    const char* start;                 // settings.json before; none: a fresh folder without one
    std::vector<const char*> clicks;   // objectNames, clicked in turn
    std::vector<const char*> windows;  // the size of each clock widget window open after
    int selected;                      // selected_widget_index after
};

// Test names and failure messages show the case by its name.
void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }

// Wires the page to the settings code: a click raises a callback on state, the callback runs a
// core handler, and the handler writes settings.json and has manager bring the fake windows in
// line. start() must run before click() or find(), because qml is null until then.
class WidgetStudioActions : public ::testing::TestWithParam<Sequence> {
protected:
    // Returns void because gtest's ASSERT macros need that. The stored settings are in place and
    // loaded before the QML is created, and the handlers are connected before the page is opened.
    void start(const char* json) {
        // Removing a file that does not exist is no error, so a null json leaves no settings.json,
        // even after an earlier case wrote one.
        std::filesystem::remove(settings::settings_path());
        if (json) lumox::test::write_file(settings::settings_path(), json);
        // Has to stand between the write and the load, so that the load cannot answer with
        // settings cached by an earlier case in the same process.
        settings::reset_settings_caches();
        const settings::LumoxSettings s = settings::load_settings();
        // Brings the widget windows in line with the starting settings, so the sizes checked later
        // show what the clicks changed.
        manager->update_widget_lifecycles();
        qml = std::make_unique<QmlFixture>(lumox::test::kSettingsWindowUrl, &state);
        // Runs before the callbacks are connected, so filling the window cannot reach a handler
        // and write settings.json before the first click.
        core::fill_settings_window_from_settings(state, s, lumox::services::ServicesSnapshot{});
        const std::function<void()> refresh = [this] { manager->update_widget_lifecycles(); };
        // The lambdas below each copy this struct, which outlives start() that way. The copies
        // hold the same pointer to state, so the handlers act on one window.
        core::SettingHandlerState keys;
        keys.settings = &state;
        keys.update_widget_lifecycles = refresh;
        state.on_bool_setting_changed([keys](const QString& k, bool v) { core::on_bool_setting_changed(keys, k, v); });
        state.on_int_setting_changed([keys](const QString& k, int v) { core::on_int_setting_changed(keys, k, v); });
        state.on_string_setting_changed(
            [keys](const QString& k, const QString& v) { core::on_string_setting_changed(keys, k, v); });
        state.on_select_clock_widget([this](int i) { core::on_select_clock_widget(&state, i); });
        // refresh is captured by copy because the local is gone once start() returns, while the
        // callback runs later.
        state.on_remove_clock_at([this, refresh](int i) { core::remove_clock_at({&state, manager, refresh}, i); });
        state.set_opened(true);
        qml->window()->resize(1500, 1100);  // the whole General tab in view
        qml->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(qml->window()));
        state.set_current_page(QStringLiteral("widgets"));
        QmlFixture::process(20);
    }
    // Takes the first visible match, so a name shared by several cards, such as
    // widget_card_remove_area, means the first one found. Returns null when none is visible.
    QQuickItem* find(const QString& name) const {
        const auto found = qml->visible_named(name);
        return found.isEmpty() ? nullptr : found[0];
    }
    // Looks the item up afresh for each click, since the click before may have added or removed
    // cards. The mouse event goes through the window to the item's centre in scene coordinates,
    // and the events are processed before the next step.
    void click(const QString& name) {
        QQuickItem* item = find(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(qml->window(), Qt::LeftButton, {}, at.toPoint());
        QmlFixture::process(20);
    }

    // Members are destroyed in reverse order, so the fake platform, declared first, outlives the
    // manager, the window state and the QML.
    lumox::test::FakePlatform fx;
    std::shared_ptr<lumox::test::FakeWidgetWindows> windows = std::make_shared<lumox::test::FakeWidgetWindows>();
    std::shared_ptr<lumox::platform::FakeWidgetWindow> system = std::make_shared<lumox::platform::FakeWidgetWindow>();
    std::shared_ptr<native::WidgetManager> manager = std::make_shared<native::WidgetManager>(windows, system);
    SettingsWindow state;
    // Created in start() rather than with the fixture, so the settings are loaded first. It holds
    // a pointer to state and is declared after it.
    std::unique_ptr<QmlFixture> qml;
};

// Checks three results of one sequence: the stored file, the open widget windows and the
// selection. Comparing whole files means that key order, spacing and keys no click touched count
// too.
TEST_P(WidgetStudioActions, WritesTheseBytesAndTheWidgetsFollow) {
    const Sequence& c = GetParam();
    start(c.start);
    for (const char* name : c.clicks) click(QString::fromUtf8(name));
    EXPECT_EQ(lumox::test::read_file(settings::settings_path()),
              lumox::test::read_file(std::string(LUMOX_SOURCE_DIR) + "/tests/fixtures/settings/widget_studio/" +
                                     c.name + ".json"));
    // Sizes are read from the manager's windows in their order, so a wrong number, a wrong size
    // and a wrong order of windows all fail here.
    std::vector<std::string> sizes;
    for (const auto& w : manager->clock_windows()) sizes.push_back(w->state().get_size_name().toStdString());
    EXPECT_EQ(sizes, std::vector<std::string>(c.windows.begin(), c.windows.end()));
    EXPECT_EQ(state.get_selected_widget_index(), c.selected);
    // Takes the QML down while state, manager and the connected handlers still exist.
    qml.reset();
}

// Windows and selection are listed as they stand after the last click. With sizes S, L, XL,
// clicking widget_card_2 selects index 2, the XL one; the first visible cross then removes S,
// leaving L, XL, and the selection moves to 1, which is still XL. Adding to four selects the new
// index 4, while a click at five adds nothing and leaves index 0.
const Sequence kSequences[] = {
    {"TheTileAddsTheFirstWidget", R"({"widgets": {"clock_count": 0}})", {"tile_add_area"}, {"M"}, 0},
    // One click, one widget, whatever count is stored while none shows.
    {"OnAFreshFolderTheTileAddsOneWidget", nullptr, {"tile_add_area"}, {"M"}, 0},
    {"OnAFreshFolderTheAddCardAddsOneWidget", nullptr, {"add_card_area"}, {"M"}, 0},
    {"WithTheEngineOffTheAddCardShowsOneWidget",
     R"({"widgets": {"enabled": false, "stats_enabled": true, "clock_count": 3}})", {"add_card_area"}, {"M"}, 0},
    {"AfterClearAllTheTileShowsOneWidget",
     R"({"widgets": {"enabled": true, "stats_enabled": false, "clock_enabled": false, "clock_count": 5}})",
     {"tile_add_area"}, {"M"}, 0},
    {"TwoClicksOnAFreshFolderAddTwoWidgets", nullptr, {"add_card_area", "add_card_area"}, {"M", "M"}, 1},
    {"TheSecondCardIsResizedAndRecoloured", R"({"widgets": {"enabled": true, "stats_enabled": true, "clock_count": 2}})",
     {"widget_card_1", "size_chip_L", "editor_swatch_FF2D55"}, {"M", "L"}, 1},
    {"RemovingTheFirstOfThreeKeepsTheEditedWidget",
     R"({"widgets": {"enabled": true, "stats_enabled": true, "clock_count": 3,
                     "clock_instances": [{"size": "S"}, {"size": "L"}, {"size": "XL"}]}})",
     {"widget_card_2", "widget_card_remove_area"}, {"L", "XL"}, 1},
    {"RemovingTheOnlyWidgetSwitchesTheClockWidgetsOff",
     R"({"widgets": {"enabled": true, "stats_enabled": true, "clock_enabled": true, "clock_count": 1}})",
     {"widget_card_remove_area"}, {}, 0},
    {"ClearAllClosesTheWidgetsAndKeepsTheCount",
     R"({"widgets": {"enabled": true, "stats_enabled": true, "clock_enabled": true, "clock_count": 2}})",
     {"clear_all_area"}, {}, 0},
    {"TheAddCardAddsTheFifth", R"({"widgets": {"enabled": true, "stats_enabled": true, "clock_count": 4}})",
     {"add_card_area"}, {"M", "M", "M", "M", "M"}, 4},
    {"TheTileAddsNoSixth", R"({"widgets": {"enabled": true, "stats_enabled": true, "clock_count": 5}})",
     {"tile_add_area"}, {"M", "M", "M", "M", "M"}, 0},
    {"ResetStoresTheDefaultLookButNotTheSize",
     R"({"widgets": {"enabled": true, "stats_enabled": true, "clock_count": 1,
                     "clock_instances": [{"size": "XL", "cpu_color": "#FF2D55", "opacity": 0.4, "border_radius": 3,
                                          "show_cpu": true, "show_ram": true, "show_battery": false}]}})",
     {"reset_defaults_area"}, {"XL"}, 0},
};

// The generator puts the case's name in the test name in place of its index, so one sequence can
// be picked with a gtest filter.
INSTANTIATE_TEST_SUITE_P(Sequences, WidgetStudioActions, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
