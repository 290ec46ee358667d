#pragma once
// The Sounds page's upload and reset: a custom sound file is picked with the
// desktop's file chooser on a worker thread of its own (one per click, so two
// dialogs may be open at once), checked there, and stored and shown on the UI
// thread; a reset returns the sound to its built-in file.
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_chooser.h"
#include "ui/fwd.h"

namespace lumox::core {

// One of the eight sound ids with what belongs to it; nothing for any other text.
struct CustomSoundSlot {
    std::string_view id;
    std::string_view picker_title;  // "Select Custom Timer Complete Sound"
    std::string_view field;         // of section `sounds`: "custom_timer_complete_path"
    void (ui::SettingsWindow::*set_path)(const QString&);
};
const CustomSoundSlot* custom_sound_slot(std::string_view id);

// The dialog's title for any id ("Select Custom Sound" outside the eight).
std::string_view sound_picker_title(std::string_view id);

// What the dialog offers: the title and "Audio Files" (MP3 and WAV, either
// letter case).
platform::FileChooserRequest sound_file_request(std::string_view id);

// Why a picked file cannot be a custom sound, worded to follow its name
// ("is not an MP3 or WAV file", "cannot be opened: Permission denied",
// "is not a regular file"), or nothing when it can. Never blocks: only a
// regular file is opened, and only to see that it can be read.
std::optional<std::string> picked_sound_problem(const std::string& path);

// Handler of reset_sound: logs, clears the stored path and the page's row.
// A pick that was confirmed before the reset and arrives after it is dropped.
void on_reset_sound(ui::SettingsWindow* window, const QString& id);

// Handler of upload_sound: logs, clears this row's refusal notice, and starts
// pick_sound_file on a thread of its own; returns at once.
void on_upload_sound(QPointer<ui::SettingsWindow> window, const QString& id,
                     std::shared_ptr<platform::FileChooser> chooser);

// The worker: opens the dialog, waits for the answer, checks the file and
// posts the result to the UI thread (show_picked_sound, or the refusal
// notice). A cancel changes nothing.
void pick_sound_file(QPointer<ui::SettingsWindow> window, const std::string& id,
                     const std::shared_ptr<platform::FileChooser>& chooser);

// On the UI thread: stores path in the id's field and shows it on the row,
// unless a later confirmed pick (or a reset) of the same id got there first.
// `confirmed` orders the picks: a larger number was confirmed later.
void show_picked_sound(ui::SettingsWindow* window, const std::string& id, const std::string& path,
                       std::uint64_t confirmed);

}  // namespace lumox::core
