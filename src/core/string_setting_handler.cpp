// The text handler: choice buttons, text fields, colour swatches and size
// chips of the settings pages.
#include <QUrl>
#include <array>
#include <string>
#include <string_view>

#include "core/setting_handler_steps.h"
#include "core/setting_handlers.h"
#include "core/window_fill.h"
#include "settings/setting_keys.h"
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

// The keys whose write is followed by an island or settings window setter
// (the field tables name the field of every key).
struct StringEffect {
    const char* key;
    // A null setter means that this target has nothing to update for the key.
    IslandText island = nullptr;
    WindowText window = nullptr;
};

using V = ui::VedudoWindow;
using W = ui::SettingsWindow;

// Has no row in the table below, because apply gives the island two values for it, the id and its
// label.
constexpr const char kProviderKey[] = "drop-default-provider";
constexpr const char kShortcutPrefix[] = "shortcut-";

// Keys without a row are still stored by apply; they just have no direct setter call after the
// write.
constexpr std::array kStringEffects{
    StringEffect{"appearance-mode", &V::set_appearance_mode, &W::set_appearance_mode},
    StringEffect{"idle-pill-mode", &V::set_idle_pill_mode},
    StringEffect{"shape", &V::set_pill_shape},
    StringEffect{"idle-custom-name", &V::set_idle_custom_name},
    StringEffect{"intelligence-always-on-charging-mode", &V::set_always_on_charging_mode,
                 &W::set_always_on_charging_mode},
};

// Stands for "no row": both setters are null, so apply can use the result of effect_of without a
// null check. Being static, it can be returned by reference.
const StringEffect kNoEffect{""};

const StringEffect& effect_of(std::string_view key) {
    for (const StringEffect& row : kStringEffects)
        if (key == row.key) return row;
    return kNoEffect;
}

// Stores one text value, then passes it to whichever windows still exist. A field of a clock
// instance goes into the selected clock widget instead and returns early, without the plain
// settings write or the setters.
void apply(const SettingHandlerState& state, const settings::KeyedField& field, const QString& value) {
    std::string text = value.toStdString();
    if (field.clock_instance) {
        edit_selected_clock_widget(
            state, [&](settings::ClockInstanceSettings& c) { settings::set_instance_field(c, field, text); });
        return;
    }
    settings::set_setting_string(field.section, field.field, text);
    ui::VedudoWindow* island = state.island.data();
    ui::SettingsWindow* window = state.settings.data();
    // Compared as a string_view so that the characters count and not the pointers.
    if (field.key == std::string_view(kProviderKey)) {
        if (window) window->set_drop_default_provider(value);
        if (island) {
            island->set_share_provider(value);
            island->set_share_provider_label(share_provider_label(text));
        }
        return;
    }
    const StringEffect& row = effect_of(field.key);
    // Each target is tested by itself, so a missing island does not keep the settings window from
    // being updated, or the other way round.
    if (row.island && island) (island->*row.island)(value);
    if (row.window && window) (window->*row.window)(value);
}

}  // namespace

std::span<const char* const> string_setting_keys() { return settings::key_names(settings::KeyKind::text); }

// Keeps the calendar address out of the log, since its path or query may hold a private key. Only
// scheme and host remain; user name, port, path and query are dropped. An empty value is returned
// as it is, so the log still shows that the address was cleared.
QString string_value_for_log(const QString& key, const QString& value) {
    if (key != QLatin1String("media-calendar-url") || value.isEmpty()) return value;
    const QUrl url(value);
    // QUrl accepts a bare word such as "abc" as a valid relative address, so scheme and host are
    // tested as well; such text is logged as "<address>".
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) return QStringLiteral("<address>");
    return url.scheme() + QStringLiteral("://") + url.host();
}

void on_string_setting_changed(const SettingHandlerState& state, const QString& key, const QString& value) {
    const Stopwatch stopwatch;
    const std::string shown = key.toStdString() + " = " + string_value_for_log(key, value).toStdString();
    log_line("[SETTINGS-LOG] on_string_setting_changed start: " + shown);
    // Holds the UTF-8 bytes for the whole call, because the string_view passed to the lookup
    // points into them.
    const QByteArray bytes = key.toUtf8();
    // A new calendar address is read at once, not at the next poll.
    const bool new_address = key == QLatin1String("media-calendar-url") &&
                             settings::load_settings().media.calendar_url != value.toStdString();
    // The address comparison above has to run before this write; afterwards the stored and the new
    // text would be equal and no change would be seen.
    if (const settings::KeyedField* field =
            settings::find_keyed_field(std::string_view(bytes.constData(), bytes.size()), settings::KeyKind::text))
        apply(state, *field, value);
    else
        log_line("[Settings] Unknown string setting: " + shown);
    // Any shortcut key, known or not, registers the hotkeys again.
    if (bytes.startsWith(kShortcutPrefix) && state.register_hotkeys) state.register_hotkeys(settings::load_settings());
    // Done after every key, known or not, with the settings as they are after the write.
    if (state.settings) show_clock_preview_in_settings(*state.settings, settings::load_settings());
    // Called only after the write, so a reader of the settings finds the new address. Saving the
    // same address again does not call it.
    if (new_address && state.calendar_address_saved) state.calendar_address_saved();
    log_line("[SETTINGS-LOG] on_string_setting_changed completed in " + stopwatch.text());
}

}  // namespace lumox::core
