#pragma once
// The settings window reports every change as a (key, value) pair through
// bool_setting_changed, string_setting_changed and int_setting_changed. Each
// handler finds the key's field in the field tables (settings/setting_keys.h),
// writes it through the one settings writer and updates at once what already
// shows the setting: the island, the settings window, the process-wide
// values, the desktop widgets and the hotkeys (each handler's small table of
// side effects, keyed by the settings key). A key no field names, or a field
// of another kind, is logged and changes nothing.
//
// Every call logs "[SETTINGS-LOG] on_<kind>_setting_changed start: key = value"
// and ends with "... completed in <elapsed>".
#include <QPointer>
#include <QString>
#include <functional>
#include <span>

#include "settings/settings.h"
#include "ui/fwd.h"

namespace lumox::core {

struct PillAnimation;

// What the three handlers act on. Every member may be empty: a window that is
// gone is skipped (the file is still written), a missing hook does nothing.
struct SettingHandlerState {
    QPointer<ui::VedudoWindow> island;
    QPointer<ui::SettingsWindow> settings;
    // The island's pill animation; its idle size follows the pill sliders.
    PillAnimation* pill_animation = nullptr;
    // Brings the desktop widget windows in line with the current settings.
    std::function<void()> update_widget_lifecycles;
    // Registers the global hotkeys again from the record (after a shortcut
    // key).
    std::function<void(const settings::LumoxSettings&)> register_hotkeys;
    // Reads the calendar again at once, after a new calendar address is saved.
    std::function<void()> calendar_address_saved;
};

void on_bool_setting_changed(const SettingHandlerState& state, const QString& key, bool value);
void on_string_setting_changed(const SettingHandlerState& state, const QString& key, const QString& value);
void on_int_setting_changed(const SettingHandlerState& state, const QString& key, int value);

// The keys each handler knows, in the order of the field tables (tests walk
// them).
std::span<const char* const> bool_setting_keys();
std::span<const char* const> string_setting_keys();
std::span<const char* const> int_setting_keys();

// The text a start line shows for a string value: the calendar address
// carries a secret, so only its scheme and host are shown.
QString string_value_for_log(const QString& key, const QString& value);

}  // namespace lumox::core
