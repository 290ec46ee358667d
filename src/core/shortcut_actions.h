#pragma once
// The Keyboard Shortcuts page's logic: a click on a key box starts recording
// that shortcut (a second click on the same box cancels, a click on another
// box moves the recording there); the captured text is stored and shown and
// the hotkeys are held anew; "Clear" stores and shows the empty text.
//
// While a recording runs, the hotkeys are let go so that their combinations
// reach the settings window; they are held again when it ends, and while the
// settings window is hidden (a recording left running there would otherwise
// keep every hotkey off).
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <string_view>

#include "native/shortcut_recorder.h"
#include "settings/settings.h"
#include "ui/fwd.h"

namespace lumox::core {

// Writes one shortcut's display text (nothing for an id outside the
// seventeen).
void show_shortcut(ui::SettingsWindow& window, std::string_view id, const QString& text);
// Writes all seventeen.
void show_shortcuts(ui::SettingsWindow& window, const settings::ShortcutsSettings& shortcuts);

class ShortcutActions : public QObject {
    Q_OBJECT
public:
    ShortcutActions(QPointer<ui::SettingsWindow> settings, std::shared_ptr<platform::GlobalHotkeys> keys,
                    QObject* parent = nullptr);
    ~ShortcutActions() override;

    void on_record_shortcut(const QString& id);
    void on_clear_shortcut(const QString& id);
    // Ends a running recording without a result (the window's close
    // callback): nothing is shown as recording and the hotkeys are held.
    void end_recording();
    // The recorder's result, on the UI thread.
    void apply_recorded_shortcut(const QString& id, const QString& text);

    native::ShortcutRecorder& recorder() { return recorder_; }

private:
    void begin(const QString& id);
    void follow_window_visibility();

    QPointer<ui::SettingsWindow> settings_;
    native::ShortcutRecorder recorder_;
    QMetaObject::Connection visibility_;
};

// Installs record_shortcut and clear_shortcut on the window.
void install_shortcut_handlers(ui::SettingsWindow& window, ShortcutActions& actions);

}  // namespace lumox::core
