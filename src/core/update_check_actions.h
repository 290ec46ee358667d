#pragma once
// The application's side of the update check: the periodic check on its own
// worker thread, the manual check behind the settings window's update button,
// and the UI-thread steps that show their outcome in the settings window's
// update state (update_available, update_url, update_status).
//
// Worker threads only fetch and post; every settings-window write happens on
// the UI thread through the window's weak handle and is skipped once the
// window is gone. A newer version, once announced, stays announced for the
// rest of the run: no later check takes it back.
#include <QPointer>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "services/update_check.h"
#include "ui/fwd.h"

namespace lumox::core {

inline constexpr std::string_view kUpdateStatusChecking = "Checking...";
inline constexpr std::string_view kUpdateStatusUpToDate = "Up to date!";
inline constexpr std::string_view kUpdateStatusFailed = "Connection failed";
inline constexpr std::string_view kUpdateStatusAvailablePrefix = "New version available: v";

// How a check gets the manifest; the program fetches it from the update
// server, tests answer it themselves.
using ManifestFetch = std::function<services::ManifestOrError()>;

struct UpdateCheckConfig {
    ManifestFetch fetch = [] { return services::fetch_version_manifest(); };
    std::chrono::milliseconds first_check{5000};
    std::chrono::milliseconds period{14'400'000};  // 4 hours
    // How long "Up to date!" and "Connection failed" stay before they clear.
    std::chrono::milliseconds status_reset{3000};
};

// --- entry points for the program ---------------------------------------------

// Thread body started once at start-up: checks 5 s after `started` (the
// program's start, as the thread itself may start later), then every 4
// hours (the wait starts when a check ends). Never returns.
[[noreturn]] void update_check_loop(QPointer<ui::SettingsWindow> settings, std::chrono::steady_clock::time_point started);
[[noreturn]] void update_check_loop(QPointer<ui::SettingsWindow> settings, std::chrono::steady_clock::time_point started,
                                    UpdateCheckConfig config);

// Handler of the settings window's check_for_updates callback (UI thread):
// with an update announced it opens its address; otherwise it shows
// "Checking..." and starts a thread running check_updates_now.
void on_check_for_updates(const QPointer<ui::SettingsWindow>& settings, const UpdateCheckConfig& config = {});

// Installs on_check_for_updates as the window's check_for_updates handler.
void install_update_check_handler(ui::SettingsWindow& settings, UpdateCheckConfig config = {});

// --- the steps, for the loop, the handler and tests ---------------------------

// One periodic cycle (worker thread): logs, fetches, and posts
// show_update_available when the manifest names a newer version.
void periodic_update_check(const QPointer<ui::SettingsWindow>& settings, const ManifestFetch& fetch);

// Body of the manual check's thread: one fetch, then posts
// show_update_check_result or show_update_check_failed.
void check_updates_now(QPointer<ui::SettingsWindow> settings, const UpdateCheckConfig& config);

// UI-thread bodies of the posted closures.
void show_update_available(const QPointer<ui::SettingsWindow>& settings, const std::string& version,
                           const std::string& url);
void show_update_check_result(const QPointer<ui::SettingsWindow>& settings, const std::string& version,
                              const std::string& url, bool newer, std::chrono::milliseconds status_reset);
void show_update_check_failed(const QPointer<ui::SettingsWindow>& settings, std::chrono::milliseconds status_reset);

// Bodies of the 3 s single-shot timers: clear the status only when it still
// reads "Up to date!" / "Connection failed".
void reset_update_button(const QPointer<ui::SettingsWindow>& settings);
void reset_update_status(const QPointer<ui::SettingsWindow>& settings);

// Whether an address from the manifest may be opened: an absolute https://
// address with a host, or http:// to a loopback host; no white space or
// control characters.
bool is_openable_update_address(std::string_view address);

}  // namespace lumox::core
