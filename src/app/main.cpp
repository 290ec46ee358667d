// Lumox: the island at the top centre of the screen, its settings window and
// the services behind them. main runs the start-up order, then the event loop;
// everything after start-up happens in the timers, handlers and posted
// closures installed here and in the worker threads started here.
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "app/after_first_frame.h"
#include "core/alerts.h"
#include "core/calendar_card.h"
#include "core/clock_tick.h"
#include "core/hotkey_actions.h"
#include "core/main_tick.h"
#include "core/now_playing.h"
#include "core/island_start_values.h"
#include "core/island_timers.h"
#include "core/settings_calendar_tick.h"
#include "core/settings_file_line.h"
#include "core/settings_window_actions.h"
#include "core/shelf_actions.h"
#include "core/shortcut_actions.h"
#include "core/tray_pill_animation.h"
#include "core/update_check_actions.h"
#include "core/sounds.h"
#include "core/tab_switch.h"
#include "core/widget_menu_commands.h"
#include "core/window_fill.h"
#include "core/wiring.h"
#include "core/worker_loops.h"
#include "native/command_line.h"
#include "native/island_drops.h"
#include "native/island_focus.h"
#include "native/no_activation.h"
#include "native/native_hub.h"
#include "native/tray_icon.h"
#include "native/qml_widget_windows.h"
#include "native/widget_manager.h"
#include "native/settings_window_setup.h"
#include "native/tab_gestures.h"
#include "platform/one_copy.h"
#include "platform/platform.h"
#include "platform/quit_signals.h"
#include "platform/window_activation.h"
#include "platform/raster_pixel_transfer.h"
#include "platform/session_environment.h"
#include "platform/software_drawing.h"
#include "services/app_context.h"
#include "services/event_bus.h"
#include "services/google_calendar_api.h"
#include "services/google_config.h"
#include "services/google_token.h"
#include "services/keep_awake.h"
#include "services/media.h"
#include "services/power_poll.h"
#include "services/shelf.h"
#include "services/shelf_thumbnails.h"
#include "services/sound_player.h"
#include "services/system_stats.h"
#include "services/service_address.h"
#include "services/watchers.h"
#include "services/services_state.h"
#include "services/timer_state.h"
#include "settings/file_writer.h"
#include "settings/store.h"
#include "ui/accessibility/device_pixel_accessible.h"
#include "ui/island_image_provider.h"
#include "ui/qml_loader.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"
#include "ui/window_registry.h"
#include "util/atomic_file.h"
#include "util/fatal.h"
#include "util/log.h"
#include "util/post_to_ui.h"
#include "util/spawn.h"
#include "util/process_values.h"

namespace {

using namespace lumox;

// A repeating toolkit timer on the UI thread that lives until the process
// ends.
template <class Fn>
QTimer* start_repeating(int interval_ms, Fn&& body) {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(interval_ms);
    QObject::connect(timer, &QTimer::timeout, timer, std::forward<Fn>(body));
    timer->start();
    return timer;
}

// The island stands on the full rectangle of its screen: centred
// horizontally, at the top, moved by the appearance offsets.
void place_island(QQuickWindow& window, const settings::AppearanceSettings& a) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const int x = area.x() + (area.width() - window.width()) / 2 + static_cast<int>(std::lround(a.pill_offset));
    const int y = area.y() + static_cast<int>(std::lround(a.pill_y_offset));
    window.setPosition(x, y);
}

// --help or --version, or hands an action to the running copy: 0 when it took it, 1 with
// one line when none runs or it refused, 2 for a wrong command line.
int run_command(const native::Command& command, int argc, char** argv) {
    switch (command.kind) {
    case native::Command::Kind::Usage: std::fputs(native::usage_text().c_str(), stdout); return 0;
    case native::Command::Kind::Version: std::fputs(native::version_text().c_str(), stdout); return 0;
    case native::Command::Kind::Wrong: std::fprintf(stderr, "lumox: %s\n", command.problem.c_str()); return 2;
    default: break;
    }
    const std::string display = qgetenv("DISPLAY").toStdString();
    if (display.empty()) {
        std::fputs("lumox: no X display (DISPLAY is not set): no running Lumox to hand the action to\n", stderr);
        return 1;
    }
    if (const std::string no_bus = platform::settle_session_bus_address(); !no_bus.empty()) {
        std::fprintf(stderr, "lumox: no session bus: no running Lumox to hand the action to\n");
        return 1;
    }
    QCoreApplication app(argc, argv);
    const platform::ActionHandOver handed =
        platform::hand_action_to_copy_on(display, QString::fromStdString(command.action));
    if (handed.sent) return 0;
    std::fprintf(stderr, "lumox: %s\n", handed.line.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The instant the timings of the first calendar read and update check
    // count from.
    const auto started = std::chrono::steady_clock::now();

    // A command for the running copy ends here, before anything of a copy of its own starts.
    {
        const native::Command command = native::read_command_line({argv + std::min(argc, 1), argv + argc});
        if (command.kind != native::Command::Kind::Run) return run_command(command, argc, argv);
    }
    // Per-monitor DPI awareness and OLE initialisation have no counterpart
    // here: Qt handles the scale per screen, drops need no set-up.

    // The desktop session: an X display to show the windows on (XWayland's
    // under Wayland), and a session bus that no library may launch.
    platform::use_x11_toolkit_backend();
    if (const std::string missing = platform::x_display_problem(); !missing.empty()) fatal(missing);
    const std::string no_session_bus = platform::settle_session_bus_address();
    if (!no_session_bus.empty()) log_line(no_session_bus);

    // The toolkit: window shell, event loop, cross-thread posting. The clock
    // widgets' second-by-second repaints are sent without waiting for the
    // display server (raster_pixel_transfer.h).
    platform::send_raster_pixels_over_connection();
    // A frame asked for is drawn at the event loop's next turn instead of
    // 5 ms later: the media tab's waveform asks for one every 30 ms, and the
    // toolkit's delay woke the UI thread a second time for each. Several
    // changes made in one turn are still one frame. A value the environment
    // gives is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME")) qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    // How this copy was launched, read before the toolkit takes it out of
    // the environment: a running copy shows its window as asked then.
    const QString launch = qEnvironmentVariableIsEmpty("DESKTOP_STARTUP_ID")
                               ? qEnvironmentVariable("XDG_ACTIVATION_TOKEN")
                               : qEnvironmentVariable("DESKTOP_STARTUP_ID");
    QApplication app(argc, argv);
    platform::watch_user_actions();
    app.setApplicationName(QStringLiteral("Lumox"));
    app.setQuitOnLastWindowClosed(false);
    // Before the first window (software_drawing.h).
    if (platform::paint_in_software(platform::drawing_facts()))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Before the first accessible interface: readers get device pixels.
    ui::install_device_pixel_accessibility();

    // One copy per display: a later start shows this copy's settings window
    // and ends before it reads or writes anything.
    const std::shared_ptr<platform::OneCopy> single_copy =
        platform::copy_on_session_bus(qgetenv("DISPLAY").toStdString(), launch);
    if (no_session_bus.empty()) {
        const platform::OneCopy::Claim claim = single_copy->claim();
        switch (claim.outcome) {
        case platform::OneCopy::Outcome::First: break;
        case platform::OneCopy::Outcome::Unchecked: log_line(claim.line); break;
        case platform::OneCopy::Outcome::Shown: log_line(claim.line); exit_now(0);
        case platform::OneCopy::Outcome::Failed: fatal(claim.line);
        }
    }

    // Settings, and the hover values every timer reads.
    const settings::LumoxSettings startup = settings::load_settings();
    // The Google client and service addresses of this installation; the
    // calendar sync reads the account through them.
    {
        const std::filesystem::path path = services::google_config_path();
        services::GoogleConfigRead google = services::read_google_config(path);
        if (!google.problem.empty()) log_line("[CALENDAR] " + path.string() + " " + google.problem + "; using the defaults");
        services::install_google_config(std::move(google.config));
        services::install_google_calendar_source(std::make_shared<services::GoogleApiCalendarSource>());
    }
    // Temporary files of writes that a kill interrupted in an earlier run
    // (old ones only: another instance may be writing), for every file
    // written through the atomic writer: the token file's may hold a
    // refresh token. The album art cache cleans its own folder.
    {
        const std::filesystem::path settings_folder = settings::settings_path().parent_path();
        (void)remove_stale_temporary_files_of(
            {settings::settings_path(), services::shelf_file_path(), settings_folder / services::kGoogleTokenFileName},
            kStaleTemporaryAge);
    }
    // settings.json is written by its own thread from here on; every way out
    // waits for the last write.
    settings::write_settings_in_background();
    set_exit_step([] { (void)settings::flush_settings_writes(); });
    // Event sounds look their files up on a thread of their own: most are
    // raised on the UI thread, and a custom path may name a FIFO or a hung mount.
    services::check_sound_files_in_background();
    process::hover_open_delay = startup.hover.open_delay;
    process::hover_close_delay = startup.hover.close_delay;

    // The shared states and the context.
    services::AppStates states;
    states.event_bus = std::make_shared<EventBus>();
    states.services = services::make_services_state();
    states.media = services::make_media_cache();
    states.capture = std::make_shared<services::CaptureState>();
    states.stats = std::make_shared<services::SharedStatsSampler>(platform::current().system_stats);
    states.timer = std::make_shared<services::SharedTimerState>();
    // The shelf as native-shelf.json holds it (empty when the file is missing
    // or is not a shelf; the file is left as it is).
    states.shelf = std::make_shared<services::ShelfList>();
    states.shelf->items = services::read_shelf_file();
    states.keep_awake = std::make_shared<services::SharedCaffeineState>(
        platform::current().keep_awake, services::kKeepAwakeRenewPeriod, states.services);
    const services::AppContext context = services::assemble_app_context(startup, states);

    // The island's and the settings window's texts are laid out for Inter;
    // without it the toolkit falls back to the system's sans-serif face.
    QFont face(QStringLiteral("Inter"));
    face.setStyleHint(QFont::SansSerif);
    app.setFont(face);
    // SIGTERM, SIGINT and SIGHUP end the event loop normally once it runs.
    platform::install_quit_signals([] { QCoreApplication::quit(); });
    QQmlEngine engine;

    // The island.
    auto* island = new ui::VedudoWindow(&app);
    ui::install_island_image_provider(engine, island);
    auto* island_window =
        qobject_cast<QQuickWindow*>(ui::create_root(engine, QStringLiteral("qrc:/ui/island/VedudoWindow.qml"), island));
    if (!island_window) fatal("failed to create the island window");
    const QPointer<ui::VedudoWindow> island_handle(island);
    ui::publish_island(island);

    process::set_current_tab("home");
    process::set_tab_enabled("home", startup.tabs.home);
    process::set_tab_enabled("media", startup.tabs.media);
    process::set_tab_enabled("clock", startup.tabs.clock);
    process::set_tab_enabled("drop", startup.tabs.drop);
    process::set_tab_enabled("stats", startup.tabs.stats);

    ui::install_post_tab_scroll([island_handle](bool next) {
        post_to_ui([island_handle, next] {
            if (island_handle) core::scroll_tab(*island_handle, next);
        });
    });
    ui::install_post_file_drop([island_handle, shelf = context.shelf.state](const QStringList& paths, float x) {
        post_to_ui([island_handle, shelf, paths, x] {
            if (island_handle && shelf) core::handle_vedudo_file_drop(island_handle.data(), *shelf, paths, x);
        });
    });

    core::fill_island_from_settings(*island, startup);

    // The pill animation: its 8 ms timer runs while the pill moves. The
    // placement and hover timers of the same runtime start with the island
    // shown.
    core::IslandRuntime island_runtime(*island, core::island_start_values(startup),
                                       *platform::current().island_window);
    auto request_pill = [runtime = &island_runtime](bool expand) { runtime->request_pill(expand); };
    // The settings window's state, filled and wired now; its window is made
    // once the pill is on the screen.
    auto* settings_state = new ui::SettingsWindow(&app);
    const QPointer<ui::SettingsWindow> settings_handle(settings_state);

    // The settings window's native window, unmapped until the user opens it
    // (shown and hidden at once, a window manager still busy with the map
    // request would keep it on the screen, blank). Made after the pill's
    // first frame, or before when it is asked for sooner.
    bool settings_window_made = false;
    auto make_settings_window = [&] {
        if (settings_window_made) return;
        settings_window_made = true;
        auto* settings_window = qobject_cast<QQuickWindow*>(
            ui::create_root(engine, QStringLiteral("qrc:/ui/settings/SettingsWindow.qml"), settings_state));
        if (!settings_window) fatal("failed to create the settings window");
        if (!core::create_settings_window(*settings_state)) fatal("failed to create the settings window");
        platform::current().island_window->keep_floating(settings_window);
        if (const auto id = core::native_window_id(settings_window, "Lumox Settings"))
            native::setup_settings_window(*id, settings_state);
    };

    // The desktop widget windows the settings ask for, created now; none
    // exists (and no widget component is loaded) while none is configured.
    auto widget_manager = std::make_shared<native::WidgetManager>(std::make_shared<native::QmlWidgetWindows>(engine),
                                                                  platform::current().widget_window);
    widget_manager->on_menu_request(core::make_widget_menu_handler(settings_handle, widget_manager));
    widget_manager->follow_island(
        [window = QPointer<QQuickWindow>(island_window)]() -> std::optional<platform::PixelRect> {
            if (!window) return std::nullopt;
            return platform::current().widget_window->monitor_rect(window);
        });
    widget_manager->update_widget_lifecycles();
    auto refresh_widgets = [manager = std::weak_ptr<native::WidgetManager>(widget_manager)] {
        if (const auto m = manager.lock()) m->update_widget_lifecycles();
    };
    // A window manager may put the island on another monitor than the one
    // it was created on (its primary one): the widgets at their default
    // place go with it.
    QObject::connect(island_window, &QWindow::screenChanged, &app, refresh_widgets);

    settings_state->set_app_version(QStringLiteral("v0.1.0"));
    settings_state->set_site_address(
        QString::fromStdString(services::service_base_address("LUMOX_SITE_URL", services::kDefaultSiteAddress)));
    core::fill_settings_window_from_settings(*settings_state, startup,
                                             services::snapshot_services(*context.services));
    core::show_settings_file_status(settings_handle);

    core::Wiring wiring{context, island_handle, settings_handle, request_pill, nullptr};
    wiring.pill_animation = &island_runtime.animation();
    wiring.widget_manager = widget_manager;
    wiring.update_widget_lifecycles = refresh_widgets;
    wiring.make_settings_window = make_settings_window;
    wiring.file_chooser = platform::current().file_chooser;

    auto* shortcuts = new core::ShortcutActions(settings_handle, platform::current().hotkeys, &app);
    wiring.register_hotkeys = [](const settings::LumoxSettings& s) { native::register_hotkeys(s); };
    wiring.end_shortcut_recording = [recording = QPointer<core::ShortcutActions>(shortcuts)] {
        if (recording) recording->end_recording();
    };
    core::install_settings_window_handlers(*settings_state, wiring);
    core::install_shortcut_handlers(*settings_state, *shortcuts);

    // The media worker reads the position every 500 ms only while the open
    // island can show it; otherwise it waits for the players' signals.
    for (auto signal : {&ui::VedudoWindow::expanded_changed, &ui::VedudoWindow::active_tab_changed,
                        &ui::VedudoWindow::previous_tab_changed})
        QObject::connect(island, signal, island,
                         [island] { services::set_media_shown(core::media_position_shown(*island)); });
    platform::Platform& machine = platform::current();

    // The native hub: tray, hotkeys and its refresh timers.
    native::HubParts hub_parts;
    hub_parts.pill = std::make_unique<core::TrayPillAnimation>(startup.appearance);
    hub_parts.hotkeys = machine.hotkeys;
    hub_parts.hotkey_action = [island_handle](int id) { core::run_hotkey_action(island_handle.data(), id); };
    hub_parts.executable = machine.folders->executable_path();
    hub_parts.toggle_not_held = [settings_handle](const std::string& combination) {
        if (settings_handle) settings_handle->set_toggle_shortcut_not_held(QString::fromStdString(combination));
    };
    hub_parts.release_single_copy = [copy = std::weak_ptr<platform::OneCopy>(single_copy)] {
        if (const auto held = copy.lock()) held->release();
    };
    const QPointer<native::NativeHub> hub = new native::NativeHub(context, startup, std::move(hub_parts), &app);

    // The settings window's Live Calendar section, every 5 s.
    start_repeating(core::kSettingsCalendarTickMs, [c = context, settings_handle] {
        core::settings_calendar_tick(c, settings_handle);
    });
    // The countdown and stopwatch texts and the media waveform, every 30 ms
    // while any of them moves.
    auto* clock_ticker = new core::StopwatchTicker(*island, context.timer.state,
                                                   [](std::string_view id) { core::play_sound(id); });
    clock_ticker->setParent(&app);

    // The calendar card's handlers, then the main tick and the island's
    // other handlers.
    const core::DayNumber today = core::local_today();
    wiring.calendar_strip = core::make_calendar_strip(today);
    core::install_island_calendar_handlers(*island, wiring);
    {
        std::lock_guard lock(wiring.calendar_strip->mutex);
        island->set_calendar_strip_offset(static_cast<int>(core::kStripAnchorIndex));
        core::build_calendar_strip(*island, core::kStripAnchorIndex, {}, true, today, today);
    }
    auto tick = std::make_shared<core::MainTickState>();
    tick->calendar_strip = wiring.calendar_strip;
    tick->context = context;
    tick->vedudo = island_handle;
    auto power = std::make_shared<services::PolledPower>(machine.power);
    services::start_power_watch(power);
    tick->power = power;
    tick->caps_lock = machine.caps_lock;
    tick->play_sound = [](std::string_view id) { core::play_sound(id); };
    tick->widget_manager = widget_manager;
    start_repeating(1000, [tick] { core::main_tick(*tick); });
    // A download, a sign-in or a disconnect is shown when it lands, not at
    // the next second.
    context.services->on_calendar_change([tick] { post_to_ui([tick] { core::calendar_now_step(*tick); }); });
    wiring.now_playing = tick->now_playing;
    wiring.set_island_focusable = [window = QPointer<QQuickWindow>(island_window)](bool focusable) {
        native::set_vedudo_focusable(*platform::current().island_window, window.data(), focusable);
    };
    wiring.clock_changed = [ticker = QPointer<core::StopwatchTicker>(clock_ticker)] {
        if (ticker) ticker->wake();
    };
    core::install_island_handlers(*island, wiring);

    // Show the island and take its native window.
    place_island(*island_window, startup.appearance);
    native::show_without_activation(island_window);
    platform::current().island_window->show_when_ready(
        island_window, [window = QPointer<QQuickWindow>(island_window)] {
            if (window) window->show();
        });
    if (!island_window->handle()) island_window->create();
    if (!island_window->handle()) fatal("failed to show the island window");
    if (const auto id = core::native_window_id(island_window, "Lumox Pill")) {
        process::vedudo_window_id = *id;
        log_line("[SETUP] HWND successfully resolved: HWND(" + std::to_string(*id) + ")");
    } else {
        log_line("[SETUP] Failed to get window handle: no native window");
    }

    // Tab gestures and file drops on the island window. X11 keeps the
    // window's drop awareness for its whole life, so unlike the window
    // styling nothing has to be installed again later.
    new native::TabGestureFilter(
        island_window, [] { return process::current_tab(); }, [](bool next) { ui::post_tab_scroll(next); });
    new native::IslandDropFilter(island_window, core::island_drop_routes(island_handle, context.shelf.state));

    // Placement (styling, hover to open) and the input region.
    island_runtime.start();

    // The tray's "Settings" arrives through the bus, and so does a later
    // start's request to show the settings window. The window is made (on
    // the UI thread, before the opening that the listener posts) if the
    // request comes before the first frame.
    context.event_bus->register_listener(
        [make = &make_settings_window, open = core::make_app_event_listener(settings_handle, island_handle)](
            const AppEvent& event) {
            if (event == AppEvent::OpenSettings) post_to_ui([make] { (*make)(); });
            open(event);
        });
    single_copy->on_show_settings([bus = context.event_bus](const std::string& launch) {
        // Asked at the later start's launch; without a time of its own, now.
        platform::note_user_action(platform::launch_time(launch).value_or(platform::server_time_now()));
        bus->emit_event(AppEvent::OpenSettings);
    });
    // A session bus that came back: the tray icon is made anew (the one-copy
    // name is taken up again by its own; media and portals ask the link at
    // each use).
    platform::on_session_bus_return(hub, [hub] {
        if (hub && hub->tray()) hub->tray()->renew();
    });
    // A command's action is what its hotkey does.
    single_copy->on_run_action([hub](const std::string& name) {
        const std::optional<int> id = native::command_action(name);
        if (!id || !hub) return false;
        log_line("[HOTKEY] Action from the command line: " + name);
        hub->on_hotkey(*id);
        return true;
    });

    // What the pill's first frame does not need waits until it is drawn.
    app::after_first_frame(*island_window, [&] {
        // Every window's title-bar and task-switcher icon (a window made
        // before takes it too), and the tray icon: the pill shows neither.
        app.setWindowIcon(QIcon(QStringLiteral(":/ui/assets/icons/lumox.svg")));
        if (hub) hub->show_tray();
        make_settings_window();

        // The shelf as it was left, shown again whenever a picture's kind
        // becomes known (its bytes are read on a worker).
        services::shelf_thumbnails().on_answer_ready([island_handle, shelf = context.shelf.state] {
            post_to_ui([island_handle, shelf] { core::show_shelf(island_handle.data(), *shelf); });
        });
        core::show_shelf(island_handle.data(), *context.shelf.state);

        // The worker threads, each with what it holds for its whole life.
        spawn_detached([settings_handle, started] { core::update_check_loop(settings_handle, started); });
        // Another track or playing state is shown at once, not at the next tick.
        spawn_detached([c = context, tick] {
            core::media_poll_loop(c, [tick] { post_to_ui([tick] { core::now_playing_step(*tick); }); });
        });
        spawn_detached([c = context, started] { core::calendar_poll_loop(c, started); });
        spawn_detached([c = context] { core::stats_poll_loop(c); });
        services::start_unlock_watcher(
            machine.lock_screen, [] { core::play_sound("unlock"); },
            [island_handle] {
                post_to_ui([island_handle] {
                    core::on_screen_unlocked(island_handle.data(),
                                             core::alert_settings_from(settings::load_settings()));
                });
            });
        services::start_camera_watcher(machine.camera, [island_handle](bool in_use) {
            post_to_ui([island_handle, in_use] { core::set_camera_in_use(island_handle.data(), in_use); });
        });
    });

    // The event loop.
    const int code = app.exec();
    if (code != 0) fatal("the event loop ended with an error");
    // Worker threads never end: leave without running destructors under them.
    exit_now(0);
}
