/*
 * Runs the recording and clearing of shortcuts between the settings window, the recorder and the
 * native hotkeys. A click goes through on_record_shortcut and begin to the recorder, whose
 * callback comes back to apply_recorded_shortcut; that stores the text, resumes the hotkeys and
 * updates the window. Which box is recording is kept in the window's own property, not here. Both
 * ways of ending a recording, end_recording and apply_recorded_shortcut, resume the hotkeys even
 * when the window is gone.
 */
#include "core/shortcut_actions.h"

#include <QQuickWindow>
#include <array>
#include <string>
#include <utility>

#include "native/hotkey_ids.h"
#include "native/native_hub.h"
#include "settings/store.h"
#include "settings/writer.h"
#include "ui/settings_window.h"
#include "util/log.h"

namespace lumox::core {
namespace {

using Setter = void (ui::SettingsWindow::*)(const QString&);
using SW = ui::SettingsWindow;

// Maps a shortcut id to the window setter for its text. The ids have to match the fields in
// native::kShortcutSlots, because show_shortcuts looks them up here and an id without a row is
// silently not shown.
constexpr std::array<std::pair<std::string_view, Setter>, 17> kDisplays{{
    {"toggle_lumox", &SW::set_shortcut_toggle_lumox},
    {"tab_home", &SW::set_shortcut_tab_home},
    {"tab_media", &SW::set_shortcut_tab_media},
    {"tab_calendar", &SW::set_shortcut_tab_calendar},
    {"tab_clock", &SW::set_shortcut_tab_clock},
    {"tab_drop", &SW::set_shortcut_tab_drop},
    {"tab_capture", &SW::set_shortcut_tab_capture},
    {"tab_stats", &SW::set_shortcut_tab_stats},
    {"media_play", &SW::set_shortcut_media_play},
    {"media_next", &SW::set_shortcut_media_next},
    {"media_prev", &SW::set_shortcut_media_prev},
    {"toggle_freeze", &SW::set_shortcut_toggle_freeze},
    {"quick_screenshot", &SW::set_shortcut_quick_screenshot},
    {"quick_record_toggle", &SW::set_shortcut_quick_record_toggle},
    {"open_settings", &SW::set_shortcut_open_settings},
    {"restart_lumox", &SW::set_shortcut_restart_lumox},
    {"quit_lumox", &SW::set_shortcut_quit_lumox},
}};

// Stores a shortcut's text and holds the hotkeys of the record the write
// produced (unless a recording holds them off). False for an id outside the
// seventeen.
bool store_shortcut(const std::string& id, const std::string& text) {
    // Checked before the write, so an unknown id neither reaches the settings nor registers the
    // hotkeys again.
    if (!native::shortcut_slot(id)) return false;
    settings::set_setting_string("shortcuts", id, text);
    native::register_hotkeys(settings::load_settings());
    return true;
}

}  // namespace

void show_shortcut(ui::SettingsWindow& window, std::string_view id, const QString& text) {
    for (const auto& [name, setter] : kDisplays)
        if (name == id) (window.*setter)(text);
}

void show_shortcuts(ui::SettingsWindow& window, const settings::ShortcutsSettings& shortcuts) {
    // Each slot carries both the id and a member pointer into ShortcutsSettings, so one loop pairs
    // every stored text with its setter.
    for (const native::ShortcutSlot& slot : native::kShortcutSlots)
        show_shortcut(window, slot.field, QString::fromStdString(shortcuts.*slot.text));
}

ShortcutActions::ShortcutActions(QPointer<ui::SettingsWindow> settings, std::shared_ptr<platform::GlobalHotkeys> keys,
                                 QObject* parent)
    : QObject(parent), settings_(std::move(settings)), recorder_(std::move(keys)) {}

// The visibility handler uses recorder_ through a plain this. QObject's own cleanup would drop the
// connection only after the members are destroyed, so it is cut here first.
ShortcutActions::~ShortcutActions() { QObject::disconnect(visibility_); }

void ShortcutActions::on_record_shortcut(const QString& id) {
    if (!settings_) return;
    // Recording "tab_home" and clicking it again cancels; clicking "tab_media" instead falls
    // through and starts the recorder for that id.
    if (settings_->get_recording_shortcut() == id) {
        end_recording();
        log_line("[SHORTCUT] Cancelled recording shortcut for: " + id.toStdString());
        return;
    }
    settings_->set_recording_shortcut(id);
    log_line("[SHORTCUT] Recording shortcut for: " + id.toStdString());
    begin(id);
    log_line(std::string("[SHORTCUT] Thread-local hook registered with status: ") +
             (recorder_.recording() ? "true" : "false"));
}

void ShortcutActions::begin(const QString& id) {
    QPointer<ShortcutActions> self(this);
    recorder_.start(id, [self](const QString& captured_id, const QString& text) {
        if (self) self->apply_recorded_shortcut(captured_id, text);
    });
    // Has to follow start, because it asks the recorder at once whether it is recording.
    follow_window_visibility();
}

// The hotkeys of the current settings are held again.
void ShortcutActions::end_recording() {
    recorder_.cancel();
    QObject::disconnect(visibility_);
    if (settings_) settings_->set_recording_shortcut(QString());
    native::resume_hotkeys(settings::load_settings());
}

void ShortcutActions::follow_window_visibility() {
    // Moving a recording to another box comes through here again; without this the old connection
    // would stay beside the new one.
    QObject::disconnect(visibility_);
    QQuickWindow* window = settings_ ? settings_->window() : nullptr;
    const auto apply = [this](bool visible) {
        if (visible && recorder_.recording()) native::suspend_hotkeys();
        else native::resume_hotkeys(settings::load_settings());
    };
    // The signal reports only later changes, so the present state is applied once by hand. A
    // missing window counts as visible.
    apply(!window || window->isVisible());
    if (window) visibility_ = connect(window, &QWindow::visibleChanged, this, apply);
}

void ShortcutActions::apply_recorded_shortcut(const QString& id, const QString& text) {
    QObject::disconnect(visibility_);
    // Nothing is stored once the window is gone, but the hotkeys come back
    // either way.
    if (settings_) store_shortcut(id.toStdString(), text.toStdString());
    // Comes after the store, so the settings loaded here already hold the new text.
    native::resume_hotkeys(settings::load_settings());
    if (!settings_) return;
    show_shortcut(*settings_, id.toStdString(), text);
    settings_->set_recording_shortcut(QString());
}

void ShortcutActions::on_clear_shortcut(const QString& id) {
    log_line("[SHORTCUT] Clearing shortcut for: " + id.toStdString());
    const std::string key = id.toStdString();
    // The empty text is stored even when the window is gone; an unknown id stops here.
    if (!store_shortcut(key, "")) return;
    if (settings_) show_shortcut(*settings_, key, QString());
}

void install_shortcut_handlers(ui::SettingsWindow& window, ShortcutActions& actions) {
    QPointer<ShortcutActions> weak(&actions);
    window.on_record_shortcut([weak](const QString& id) {
        if (weak) weak->on_record_shortcut(id);
    });
    window.on_clear_shortcut([weak](const QString& id) {
        if (weak) weak->on_clear_shortcut(id);
    });
}

}  // namespace lumox::core
