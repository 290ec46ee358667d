/*
 * Runs update checks on worker threads and shows their outcome in the settings window. The
 * periodic and the manual path both fetch a manifest, compare its version with the running one and
 * post a closure with its own copies of the results. That closure looks the window up again on the
 * UI thread, as it can close while a fetch runs. The window's update_available flag steers the
 * rest: while it is set, a button press opens the stored address instead of fetching, and an "up
 * to date" or failed result leaves the announcement alone.
 */
#include "core/update_check_actions.h"

#include <arpa/inet.h>

#include <QString>
#include <QTimer>
#include <QUrl>
#include <system_error>
#include <thread>

#include "platform/platform.h"
#include "ui/settings_window.h"
#include "util/fatal.h"
#include "util/log.h"
#include "util/utf8.h"
#include "util/post_to_ui.h"
#include "util/spawn.h"

namespace lumox::core {
namespace {

QString qtext(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Compares text only and resolves no names, so another host name that leads to this machine is
// refused. QUrl::host gives an IPv6 address without its brackets, which is the form inet_pton
// reads.
bool is_loopback_host(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    const std::string text = host.toStdString();
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

// The address as the window keeps it: an address that may not be opened is
// logged and kept as no address at all.
std::string offered_address(const std::string& url) {
    // An empty address passes without a log line: a manifest that names none is not treated as an
    // error here.
    if (url.empty() || is_openable_update_address(url)) return url;
    log_line("[UPDATER-ERROR] Ignoring update address that is not an https address: " + one_line_outside_text(url));
    return {};
}

// A refused address is stored as empty while the version is still announced; a press on the button
// then finds no address and does nothing.
void announce(ui::SettingsWindow& window, const std::string& version, const std::string& url) {
    window.set_update_available(true);
    window.set_update_url(qtext(offered_address(url)));
    window.set_update_status(qtext(kUpdateStatusAvailablePrefix) + qtext(one_line_outside_text(version)));
}

// The window is also the timer's context object, so Qt drops the shot when the window is destroyed
// first. Earlier timers are not cancelled, which is why each body must check the status text
// before clearing it.
void start_reset_timer(ui::SettingsWindow& window, std::chrono::milliseconds delay,
                       void (*body)(const QPointer<ui::SettingsWindow>&)) {
    QPointer<ui::SettingsWindow> weak(&window);
    QTimer::singleShot(delay, &window, [weak, body] { body(weak); });
}

}  // namespace

bool is_openable_update_address(std::string_view address) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would read as -61 and be
    // taken for a control character.
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    // StrictMode makes QUrl reject malformed text, where the default mode would try to repair it.
    const QUrl url(qtext(address), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https")) return true;
    return scheme == QStringLiteral("http") && is_loopback_host(url.host());
}

// --- worker threads --------------------------------------------------------------

void periodic_update_check(const QPointer<ui::SettingsWindow>& settings, const ManifestFetch& fetch) {
    log_line("[UPDATER] Running periodic update check...");
    const services::ManifestOrError result = fetch();
    // A failed periodic check leaves the window untouched and shows only in the log; the loop
    // tries again after its period.
    if (!result.manifest) {
        log_line("[UPDATER-ERROR] Periodic update check failed: " + result.error);
        return;
    }
    const services::VersionManifest& manifest = *result.manifest;
    if (!services::is_update_available(manifest.version)) {
        log_line("[UPDATER] App is up to date (v" + std::string(services::kRunningVersion) + ").");
        return;
    }
    log_line("[UPDATER] New update found: v" + one_line_outside_text(manifest.version));
    // The closure copies the version and address because result is gone once this function
    // returns, possibly before the UI thread runs it.
    post_to_ui([weak = settings, version = manifest.version, url = manifest.url] {
        show_update_available(weak, version, url);
    });
}

void update_check_loop(QPointer<ui::SettingsWindow> settings, std::chrono::steady_clock::time_point started) {
    update_check_loop(std::move(settings), started, {});
}

void update_check_loop(QPointer<ui::SettingsWindow> settings, std::chrono::steady_clock::time_point started,
                       UpdateCheckConfig config) {
    // An absolute deadline absorbs a late thread start: with the default 5 s, a thread that begins
    // 2 s after started waits 3 s, and one that begins after 6 s checks at once.
    std::this_thread::sleep_until(started + config.first_check);
    for (;;) {
        periodic_update_check(settings, config.fetch);
        std::this_thread::sleep_for(config.period);
    }
}

void check_updates_now(QPointer<ui::SettingsWindow> settings, const UpdateCheckConfig& config) {
    // fetch must hold a callable, since calling an empty std::function throws. It blocks this
    // thread, so the function does not belong on the UI thread.
    const services::ManifestOrError result = config.fetch();
    const auto reset = config.status_reset;
    if (!result.manifest) {
        log_line("[UPDATER-ERROR] Failed to fetch version: " + result.error);
        post_to_ui([weak = settings, reset] { show_update_check_failed(weak, reset); });
        return;
    }
    const services::VersionManifest& manifest = *result.manifest;
    const bool newer = services::is_update_available(manifest.version);
    post_to_ui([weak = settings, version = manifest.version, url = manifest.url, newer, reset] {
        show_update_check_result(weak, version, url, newer, reset);
    });
}

// --- UI thread -------------------------------------------------------------------

void on_check_for_updates(const QPointer<ui::SettingsWindow>& settings, const UpdateCheckConfig& config) {
    ui::SettingsWindow* window = settings.data();
    if (!window) return;
    if (window->get_update_available()) {
        const std::string url = window->get_update_url().toStdString();
        // The address is empty when announce refused it. The press ends here and starts no new
        // check, because the update stays announced.
        if (url.empty()) return;
        // The property is writable from the window too: check again here.
        if (!is_openable_update_address(url)) {
            log_line("[UPDATER-ERROR] Not opening update address that is not an https address: " + url);
            return;
        }
        log_line("[UPDATER] Opening update URL: " + url);
        if (const auto& opener = platform::current().opener) opener->open_url(url);
        return;
    }
    window->set_update_status(qtext(kUpdateStatusChecking));
    // The thread gets its own copy of config: the parameter may refer to the default argument, a
    // temporary that dies when the call ends. "Checking..." has no timer and stays until a posted
    // result or an announcement replaces it.
    spawn_detached([weak = settings, config] { check_updates_now(weak, config); });
}

void install_update_check_handler(ui::SettingsWindow& settings, UpdateCheckConfig config) {
    settings.on_check_for_updates(
        [weak = QPointer<ui::SettingsWindow>(&settings), config = std::move(config)] {
            on_check_for_updates(weak, config);
        });
}

void show_update_available(const QPointer<ui::SettingsWindow>& settings, const std::string& version,
                           const std::string& url) {
    if (ui::SettingsWindow* window = settings.data()) announce(*window, version, url);
}

void show_update_check_result(const QPointer<ui::SettingsWindow>& settings, const std::string& version,
                              const std::string& url, bool newer, std::chrono::milliseconds status_reset) {
    ui::SettingsWindow* window = settings.data();
    if (!window) return;
    if (newer) {
        // A newer version is announced even over an earlier announcement, so the address and text
        // come from the latest manifest.
        announce(*window, version, url);
        return;
    }
    // A periodic check may have announced an update while this one ran.
    if (window->get_update_available()) return;
    window->set_update_available(false);
    window->set_update_status(qtext(kUpdateStatusUpToDate));
    start_reset_timer(*window, status_reset, reset_update_button);
}

void show_update_check_failed(const QPointer<ui::SettingsWindow>& settings, std::chrono::milliseconds status_reset) {
    ui::SettingsWindow* window = settings.data();
    if (!window) return;
    if (window->get_update_available()) return;  // keep the announcement on show
    window->set_update_status(qtext(kUpdateStatusFailed));
    start_reset_timer(*window, status_reset, reset_update_status);
}

// If the user presses again within the delay, the status reads "Checking..." when the old timer
// fires, and the comparison keeps that text.
void reset_update_button(const QPointer<ui::SettingsWindow>& settings) {
    ui::SettingsWindow* window = settings.data();
    if (window && window->get_update_status() == qtext(kUpdateStatusUpToDate)) window->set_update_status(QString());
}

void reset_update_status(const QPointer<ui::SettingsWindow>& settings) {
    ui::SettingsWindow* window = settings.data();
    if (window && window->get_update_status() == qtext(kUpdateStatusFailed)) window->set_update_status(QString());
}

}  // namespace lumox::core
