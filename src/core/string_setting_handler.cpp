// The text handler: choice buttons, text fields, colour swatches and size
// chips of the settings pages.
#include <QUrl>
#include <array>
#include <string>

#include "core/setting_handler_steps.h"
#include "core/setting_handlers.h"
#include "core/window_fill.h"
#include "settings/store.h"
#include "settings/writer.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"
#include "util/elapsed.h"
#include "util/log.h"

namespace lumox::core {
namespace {

using IslandText = void (ui::VedudoWindow::*)(const QString&);
using WindowText = void (ui::SettingsWindow::*)(const QString&);
using InstanceText = void (*)(settings::ClockInstanceSettings&, std::string);

struct StringKey {
    const char* key;
    const char* section;
    const char* field;
    IslandText island = nullptr;
    WindowText window = nullptr;
    InstanceText instance = nullptr;  // set: the selected clock widget's field
};

using V = ui::VedudoWindow;
using W = ui::SettingsWindow;

constexpr const char kProviderKey[] = "drop-default-provider";
constexpr const char kShortcutPrefix[] = "shortcut-";

constexpr std::array kStringKeys{
    StringKey{"appearance-mode", "appearance", "appearance_mode", &V::set_appearance_mode, &W::set_appearance_mode},
    StringKey{"notch-color", "appearance", "notch_color"},
    StringKey{"accent-color", "appearance", "accent_color"},
    StringKey{"idle-pill-mode", "appearance", "idle_pill_mode", &V::set_idle_pill_mode},
    StringKey{"shape", "appearance", "shape", &V::set_pill_shape},
    StringKey{"idle-custom-name", "appearance", "idle_custom_name", &V::set_idle_custom_name},
    StringKey{"media-calendar-url", "media", "calendar_url"},
    StringKey{kProviderKey, "drop", "default_provider"},
    StringKey{"intelligence-always-on-charging-mode", "intelligence", "always_on_charging_mode",
              &V::set_always_on_charging_mode, &W::set_always_on_charging_mode},
    StringKey{"widgets-stats-cpu-color", "widgets", "cpu_color", nullptr, nullptr,
              [](settings::ClockInstanceSettings& c, std::string v) { c.cpu_color = std::move(v); }},
    StringKey{"widgets-stats-ram-color", "widgets", "ram_color", nullptr, nullptr,
              [](settings::ClockInstanceSettings& c, std::string v) { c.ram_color = std::move(v); }},
    StringKey{"widgets-stats-battery-color", "widgets", "battery_color", nullptr, nullptr,
              [](settings::ClockInstanceSettings& c, std::string v) { c.battery_color = std::move(v); }},
    StringKey{"widgets-size-select", "widgets", "size", nullptr, nullptr,
              [](settings::ClockInstanceSettings& c, std::string v) { c.size = std::move(v); }},
    StringKey{"shortcut-toggle-lumox", "shortcuts", "toggle_lumox"},
    StringKey{"shortcut-tab-home", "shortcuts", "tab_home"},
    StringKey{"shortcut-tab-media", "shortcuts", "tab_media"},
    StringKey{"shortcut-tab-calendar", "shortcuts", "tab_calendar"},
    StringKey{"shortcut-tab-clock", "shortcuts", "tab_clock"},
    StringKey{"shortcut-tab-drop", "shortcuts", "tab_drop"},
    StringKey{"shortcut-tab-capture", "shortcuts", "tab_capture"},
    StringKey{"shortcut-tab-stats", "shortcuts", "tab_stats"},
    StringKey{"shortcut-media-play", "shortcuts", "media_play"},
    StringKey{"shortcut-media-next", "shortcuts", "media_next"},
    StringKey{"shortcut-media-prev", "shortcuts", "media_prev"},
    StringKey{"shortcut-toggle-freeze", "shortcuts", "toggle_freeze"},
    StringKey{"shortcut-quick-screenshot", "shortcuts", "quick_screenshot"},
    StringKey{"shortcut-quick-record-toggle", "shortcuts", "quick_record_toggle"},
    StringKey{"shortcut-open-settings", "shortcuts", "open_settings"},
    StringKey{"shortcut-restart-lumox", "shortcuts", "restart_lumox"},
    StringKey{"shortcut-quit-lumox", "shortcuts", "quit_lumox"},
};

constexpr auto kKeyNames = [] {
    std::array<const char*, kStringKeys.size()> names{};
    for (std::size_t i = 0; i < kStringKeys.size(); ++i) names[i] = kStringKeys[i].key;
    return names;
}();

const StringKey* find_key(const QByteArray& key) {
    for (const StringKey& row : kStringKeys)
        if (key == row.key) return &row;
    return nullptr;
}

void apply(const SettingHandlerState& state, const StringKey& row, const QString& value) {
    std::string text = value.toStdString();
    if (row.instance) {
        edit_selected_clock_widget(state, [&](settings::ClockInstanceSettings& c) { row.instance(c, text); });
        return;
    }
    settings::set_setting_string(row.section, row.field, text);
    ui::VedudoWindow* island = state.island.data();
    ui::SettingsWindow* window = state.settings.data();
    if (row.key == std::string_view(kProviderKey)) {
        if (window) window->set_drop_default_provider(value);
        if (island) {
            island->set_share_provider(value);
            island->set_share_provider_label(share_provider_label(text));
        }
        return;
    }
    if (row.island && island) (island->*row.island)(value);
    if (row.window && window) (window->*row.window)(value);
}

}  // namespace

std::span<const char* const> string_setting_keys() { return kKeyNames; }

QString string_value_for_log(const QString& key, const QString& value) {
    if (key != QLatin1String("media-calendar-url") || value.isEmpty()) return value;
    const QUrl url(value);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) return QStringLiteral("<address>");
    return url.scheme() + QStringLiteral("://") + url.host();
}

void on_string_setting_changed(const SettingHandlerState& state, const QString& key, const QString& value) {
    const Stopwatch stopwatch;
    const std::string shown = key.toStdString() + " = " + string_value_for_log(key, value).toStdString();
    log_line("[SETTINGS-LOG] on_string_setting_changed start: " + shown);
    const QByteArray bytes = key.toUtf8();
    // A new calendar address is read at once, not at the next poll.
    const bool new_address = key == QLatin1String("media-calendar-url") &&
                             settings::load_settings().media.calendar_url != value.toStdString();
    if (const StringKey* row = find_key(bytes))
        apply(state, *row, value);
    else
        log_line("[Settings] Unknown string setting: " + shown);
    // Any shortcut key, known or not, registers the hotkeys again.
    if (bytes.startsWith(kShortcutPrefix) && state.register_hotkeys) state.register_hotkeys(settings::load_settings());
    if (state.settings) show_clock_preview_in_settings(*state.settings, settings::load_settings());
    if (new_address && state.calendar_address_saved) state.calendar_address_saved();
    log_line("[SETTINGS-LOG] on_string_setting_changed completed in " + stopwatch.text());
}

}  // namespace lumox::core
