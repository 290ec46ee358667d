#include <QMetaMethod>
#include <gtest/gtest.h>
#include <set>

#include "core/shortcut_actions.h"
#include "core/wiring.h"
#include "platform/fake/fake_global_hotkeys.h"
#include "platform/fake/fake_keep_awake.h"
#include "services/keep_awake.h"
#include "services/media.h"
#include "services/shelf.h"
#include "settings/store.h"
#include "support/fake_platform.h"
#include "util/process_values.h"
#include "settings/settings.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"

using namespace lumox;

namespace {

core::Wiring make_wiring(ui::VedudoWindow& island, ui::SettingsWindow& settings,
                         std::vector<bool>* requests = nullptr) {
    services::AppStates states;
    states.event_bus = std::make_shared<EventBus>();
    states.services = services::make_services_state();
    states.media = services::make_media_cache();
    states.timer = std::make_shared<services::SharedTimerState>();
    states.shelf = std::make_shared<services::ShelfList>();
    states.keep_awake = std::make_shared<services::SharedCaffeineState>(std::make_shared<platform::FakeKeepAwake>());
    core::Wiring w;
    w.context = services::assemble_app_context(settings::LumoxSettings{}, states);
    w.island = &island;
    w.settings = &settings;
    w.request_pill = [requests](bool expand) {
        if (requests) requests->push_back(expand);
    };
    w.now_playing = std::make_shared<core::NowPlayingState>();
    return w;
}

// Raises every callback of the object with neutral arguments and returns
// what each printed.
std::map<std::string, std::string> raise_every_callback(QObject& object, const std::set<std::string>& skip) {
    std::map<std::string, std::string> printed;
    const QMetaObject* meta = object.metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        const std::string name = m.name().toStdString();
        if (name.rfind("invoke_", 0) != 0 || skip.count(name.substr(7))) continue;
        QString text = QStringLiteral("x");
        int number = 1;
        bool flag = true;
        QGenericArgument args[3];
        for (int p = 0; p < m.parameterCount() && p < 3; ++p) {
            switch (m.parameterType(p)) {
                case QMetaType::QString: args[p] = Q_ARG(QString, text); break;
                case QMetaType::Int: args[p] = Q_ARG(int, number); break;
                case QMetaType::Bool: args[p] = Q_ARG(bool, flag); break;
                default: ADD_FAILURE() << name << ": unexpected parameter type";
            }
        }
        testing::internal::CaptureStdout();
        const bool ok = m.invoke(&object, Qt::DirectConnection, args[0], args[1], args[2]);
        printed[name.substr(7)] = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(ok) << name;
    }
    return printed;
}

// Every callback of both windows has a handler: the wired ones act, the
// others say that their action is not available yet.
TEST(Wiring, EveryCallbackOfBothWindowsHasAHandler) {
    test::FakePlatform fx;  // the acting handlers write settings, the shelf and captures here
    settings::reset_settings_caches();
    ui::VedudoWindow island;
    ui::SettingsWindow settings;
    const core::Wiring wiring = make_wiring(island, settings);
    core::install_settings_window_handlers(settings, wiring);
    core::install_island_calendar_handlers(island, wiring);
    core::install_island_handlers(island, wiring);
    core::ShortcutActions shortcuts(&settings, std::make_shared<platform::FakeGlobalHotkeys>());
    core::install_shortcut_handlers(settings, shortcuts);

    // Opening needs the settings window's native window (the QML tests
    // cover it); without one it would end the process.
    // The update check's handler starts a network fetch on its own thread;
    // its own tests drive it with a scripted manifest. The share handler
    // starts a share thread; the share tests drive it with fake programs; so
    // does a sound upload, driven in its own tests with a fake file chooser.
    // The calendar connection handlers start sign-in, disconnect and refresh
    // workers; their own tests drive them with scripted services.
    const std::set<std::string> skip = {"open_settings",    "check_for_updates",   "share_file",
                                        "upload_sound",     "connect_calendar",    "disconnect_calendar",
                                        "toggle_google_calendar"};
    // Acting handlers, checked by their effect below.
    const std::set<std::string> acting = {
        "expand_requested",  "collapse_requested", "preview_sound",           "tab_selected",
        "media_play_pause",  "media_next",         "media_previous",          "media_seek_back",
        "media_seek_forward", "close_requested",   "keep_awake_toggle",       "keep_awake_for",
        "keep_screen_awake_changed", "timer_start_pause", "timer_reset",      "timer_display_double_clicked",
        "timer_edit_confirmed", "timer_editor_closed", "stopwatch_toggle",    "stopwatch_reset",
        "quick_screenshot",  "freeze_toggle",      "shelf_open_file",         "shelf_reveal",
        "shelf_copy_path",   "shelf_remove_item",  "shelf_clear",             "share_provider_cycle",
        "open_url",          "search_settings",    "calendar_strip_scrolled", "calendar_date_clicked",
        "calendar_month_selected", "calendar_date_picked", "calendar_picker_dismissed", "record_shortcut",
        "clear_shortcut", "bool_setting_changed", "int_setting_changed", "string_setting_changed", "reset_sound",
        "select_clock_widget", "remove_clock_at", "open_from_keyboard",
        // Raised by no element, handled all the same.
        "close_window", "minimize_window", "maximize_window", "start_window_drag"};

    for (QObject* object : {static_cast<QObject*>(&island), static_cast<QObject*>(&settings)}) {
        for (const auto& [name, out] : raise_every_callback(*object, skip)) {
            if (acting.count(name)) continue;
            EXPECT_NE(out.find("not available yet"), std::string::npos) << name << " printed: " << out;
        }
    }
    EXPECT_TRUE(wiring.now_playing->play_hold.has_value()) << "play/pause holds its state against the tick";
    EXPECT_FALSE(island.get_hover_enabled()) << "the freeze toggle ran";
    // The window's close callbacks (raised above) end a recording, so the key
    // box is checked on its own.
    settings.invoke_record_shortcut("x");
    EXPECT_EQ(settings.get_recording_shortcut(), "x") << "the key box records";
    process::opened_by_hotkey = false;
    services::stop_caffeine(*wiring.context.keep_awake.state);
    settings::reset_settings_caches();
}

// The calendar handlers act on the strip state the wiring shares with the
// main tick.
TEST(Wiring, CalendarHandlersUseTheSharedStrip) {
    ui::VedudoWindow island;
    ui::SettingsWindow settings;
    core::Wiring wiring = make_wiring(island, settings);
    wiring.calendar_strip = core::make_calendar_strip(core::local_today());
    core::install_island_calendar_handlers(island, wiring);
    island.invoke_calendar_strip_scrolled(170);
    EXPECT_EQ(wiring.calendar_strip->state.strip_offset, 170u);
    EXPECT_EQ(island.get_calendar_strip_offset(), 170);
    EXPECT_FALSE(island.get_calendar_selected_date_text().isEmpty());
}

// A card's remove button and the shelf's clear show the shelf at once, not
// at the next second.
TEST(Wiring, ShelfChangesReachTheIslandAtOnce) {
    test::FakePlatform fx;  // the shelf is saved here
    ui::VedudoWindow island;
    ui::SettingsWindow settings;
    const core::Wiring wiring = make_wiring(island, settings);
    auto& shelf = *wiring.context.shelf.state;
    services::add_files_to_shelf(shelf, {"/tmp/a.txt", "/tmp/b.txt"}, 10);
    core::install_island_handlers(island, wiring);
    island.invoke_shelf_remove_item(QString::fromStdString(shelf.items.front().id));
    ASSERT_EQ(island.get_shelf_items().size(), 1);
    island.invoke_shelf_clear();
    EXPECT_TRUE(island.get_shelf_items().isEmpty());
}

TEST(Wiring, ExpandAndCollapseDriveThePill) {
    ui::VedudoWindow island;
    ui::SettingsWindow settings;
    std::vector<bool> requests;
    const core::Wiring wiring = make_wiring(island, settings, &requests);
    core::install_island_handlers(island, wiring);
    island.invoke_expand_requested();
    island.invoke_collapse_requested();
    EXPECT_EQ(requests, (std::vector<bool>{true, false}));
}

TEST(Wiring, SettingsWindowGetsTheConnectionOfTheSnapshot) {
    ui::VedudoWindow island;
    ui::SettingsWindow settings;
    core::Wiring wiring = make_wiring(island, settings);
    wiring.context.services->write([](services::ServicesState& s) {
        s.calendar.connected = true;
        s.calendar.account_label = "me@example.org";
    });
    settings.set_calendar_status(QStringLiteral("stale"));
    core::install_settings_window_handlers(settings, wiring);
    EXPECT_TRUE(settings.get_calendar_connected());
    EXPECT_EQ(settings.get_calendar_account(), "me@example.org");
    EXPECT_EQ(settings.get_calendar_status(), "");
    EXPECT_TRUE(settings.invoke_close_requested()) << "the close request keeps the window";
}

}  // namespace

namespace {

TEST(Wiring, TheUpdateButtonOpensAnAnnouncedUpdate) {
    test::FakePlatform fx;
    ui::VedudoWindow island;
    ui::SettingsWindow settings;
    core::install_settings_window_handlers(settings, make_wiring(island, settings));
    settings.set_update_available(true);
    settings.set_update_url(QStringLiteral("https://example.org/lumox-0.2.0"));
    testing::internal::CaptureStdout();
    settings.invoke_check_for_updates();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(fx.opener->opened(), std::vector<std::string>{"https://example.org/lumox-0.2.0"});
}

}  // namespace
