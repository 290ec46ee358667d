#pragma once
// The native hub: the UI-thread object that owns what the desktop offers
// beside the windows: the tray icon and its menu, the global hotkeys and the
// refresh timers of the tray's own pill state. It is never shown. It is
// created during start-up, after the worker threads, and lives until the
// process ends.
//
// Its timers, by id: 1 (8 ms) steps the tray pill while it moves; 2 (30 s)
// advances the clock state always; 3 (10 s, statistics), 4 (5 s, media),
// 5 (5 s, clock) and 7 (300 s, calendar) run while the tray pill is open,
// from the click that opens it until its collapse has finished. They rest
// while it is closed, and their refreshes run on a worker thread, one of a
// kind at a time, never on the UI thread.
#include <QObject>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "native/tray_pill.h"
#include "platform/global_hotkeys.h"
#include "services/app_context.h"
#include "settings/settings.h"
#include "util/serial_worker.h"

namespace lumox::native {

class TrayIcon;

// How the process leaves (replaceable so tests can watch the order).
struct HubExits {
    // Starts the program again without waiting; false when it could not.
    std::function<bool(const std::filesystem::path&)> start_program;
    // Ends the process with the code (never returns in the program).
    std::function<void(int)> exit_process;
};

struct HubParts {
    std::unique_ptr<TrayPill> pill;
    std::shared_ptr<platform::GlobalHotkeys> hotkeys;
    // The UI-thread action of a hotkey id other than the media keys, restart
    // and quit; it runs after the key's event has been handled.
    std::function<void(int id)> hotkey_action;
    // The executable that a restart starts; empty: restart just ends.
    std::filesystem::path executable;
    HubExits exits;   // empty members: start a detached process, exit_now
    // Lets go of the name that keeps a second copy from running, so that the
    // copy a restart starts is the one that runs; empty: nothing to let go.
    std::function<void()> release_single_copy;
    bool tray = true;  // tests without a desktop leave it out
    // After each registration: the toggle's combination when it was asked
    // for and could not be held (another program has it), else empty.
    std::function<void(const std::string& combination)> toggle_not_held;
};

class NativeHub : public QObject {
    Q_OBJECT
public:
    // context: a copy for the hub alone; settings: the start-up settings,
    // whose shortcuts are held at once. The tray icon waits for show_tray.
    NativeHub(services::AppContext context, settings::LumoxSettings settings, HubParts parts,
              QObject* parent = nullptr);
    // Lets go of the hotkeys and takes the tray icon away.
    ~NativeHub() override;

    // Shows the tray icon (once; not in the tests that leave it out). The
    // program calls it after the pill's first frame, which the icon's menu,
    // picture and registration with the desktop's tray would only delay.
    void show_tray();

    const services::AppContext& context() const { return context_; }
    const settings::LumoxSettings& settings() const { return settings_; }

    // Holds exactly the shortcuts of the record (each earlier one wins a
    // duplicate); what was held before and is not in it is let go at once.
    // While suspended, nothing is held until resume_hotkeys.
    void register_hotkeys(const settings::LumoxSettings& settings);
    // Lets go of every hotkey (a shortcut is being recorded: its keys must
    // reach the settings window) ...
    void suspend_hotkeys();
    // ... and holds those of the record again.
    void resume_hotkeys(const settings::LumoxSettings& settings);
    // Ids held now.
    const std::vector<int>& held_hotkeys() const { return held_; }

    // A held combination was pressed: logs "[HOTKEY] Triggered hotkey ID: N",
    // then sends the media keys to the player, restarts, quits, or posts the
    // id's action.
    void on_hotkey(int id);

    // A left click on the tray icon: toggles the tray pill and steps it.
    void on_tray_click();
    // The menu's items.
    void on_tray_settings();
    void on_tray_restart();
    void on_tray_quit();

    bool pill_open() const;
    // Whether the timer of that id is running now.
    bool timer_running(int id) const;
    // Timer bodies, callable by hand.
    void step_pill();
    void run_timer(int id);

    TrayIcon* tray() const { return tray_; }

private:
    void tell_whether_toggle_held(const settings::ShortcutsSettings& shortcuts);
    // Lets go of the hotkeys, the icon and the one-copy name; another
    // instance may take them all.
    void release_desktop();
    void restart(bool keep_running_without_path);
    void update_gate();

    services::AppContext context_;
    settings::LumoxSettings settings_;
    HubParts parts_;
    TrayIcon* tray_ = nullptr;
    std::vector<int> held_;
    // The toggle combination last said to be out of reach: said once.
    std::string told_not_held_;
    bool suspended_ = false;
    SerialWorker worker_;
    QTimer pill_timer_;    // id 1
    QTimer clock_timer_;   // id 2
    QTimer stats_timer_;   // id 3
    QTimer media_timer_;   // id 4
    QTimer gated_clock_timer_;  // id 5
    QTimer calendar_timer_;     // id 7
};

// The hub of the process, for the handlers that change shortcuts (null
// before start-up made it and after it is gone).
NativeHub* current_hub();
// register_hotkeys, suspend_hotkeys and resume_hotkeys on the current hub;
// nothing before it exists.
void register_hotkeys(const settings::LumoxSettings& settings);
void suspend_hotkeys();
void resume_hotkeys(const settings::LumoxSettings& settings);

}  // namespace lumox::native
