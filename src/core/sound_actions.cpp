/*
 * Replaces built-in sounds with files the user picks, and undoes that. An upload starts a worker
 * thread that waits for the file dialog, checks the answer and posts show_picked_sound to the UI
 * thread, where the path is stored and shown; a reset does its work directly. Because several
 * dialogs can be open for the same sound, confirmations and resets draw numbers from one shared
 * counter. A map holds the number behind each row's present state, and a pick with a lower number
 * is dropped.
 */
#include "core/sound_actions.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <map>

#include "settings/writer.h"
#include "ui/settings_window.h"
#include "util/log.h"
#include "util/post_to_ui.h"
#include "util/regular_file.h"
#include "util/spawn.h"
#include "util/text.h"
#include "util/utf8.h"

namespace lumox::core {
namespace {

using W = ui::SettingsWindow;

// Ties each id to its dialog title, settings field and window setter. custom_sound_slot hands out
// pointers into this table, which stay valid for the whole run.
constexpr std::array<CustomSoundSlot, 8> kSlots{{
    {"timer_complete", "Select Custom Timer Complete Sound", "custom_timer_complete_path",
     &W::set_custom_sound_timer_complete},
    {"stopwatch", "Select Custom Stopwatch Sound", "custom_stopwatch_path", &W::set_custom_sound_stopwatch},
    {"battery_low", "Select Custom Battery Low Sound", "custom_battery_low_path", &W::set_custom_sound_battery_low},
    {"charger_connected", "Select Custom Charger Connected Sound", "custom_charger_connected_path",
     &W::set_custom_sound_charger_connected},
    {"charger_disconnected", "Select Custom Charger Disconnected Sound", "custom_charger_disconnected_path",
     &W::set_custom_sound_charger_disconnected},
    {"capslock_on", "Select Custom Caps Lock On Sound", "custom_capslock_on_path", &W::set_custom_sound_capslock_on},
    {"capslock_off", "Select Custom Caps Lock Off Sound", "custom_capslock_off_path",
     &W::set_custom_sound_capslock_off},
    {"unlock", "Select Custom Screen Unlock Sound", "custom_unlock_path", &W::set_custom_sound_unlock},
}};

// Increased whenever a dialog is confirmed or a sound is reset: the order in
// which the user did those things.
std::atomic<std::uint64_t> last_confirmation{0};

// Per id, the confirmation number of what the row shows now (UI thread only).
std::map<std::string, std::uint64_t, std::less<>>& shown_confirmation() {
    // The transparent std::less<> lets find take a string_view without building a string first.
    static std::map<std::string, std::uint64_t, std::less<>> shown;
    return shown;
}

// Tests and records in one step, so call it only when the change will really be made. With 5
// recorded for "unlock", a pick numbered 4 is refused, while 6 is accepted and becomes the new
// mark.
bool newer_than_shown(std::string_view id, std::uint64_t confirmed) {
    auto& shown = shown_confirmation();
    auto it = shown.find(id);
    if (it != shown.end() && it->second > confirmed) return false;
    shown[std::string(id)] = confirmed;
    return true;
}

void show_notice(W& window, const QString& id, const QString& text) {
    window.set_sound_notice_id(id);
    window.set_sound_notice(text);
}

// The window has room for one notice, shared by all rows. Clearing for "unlock" therefore leaves a
// notice that belongs to "stopwatch" alone.
void clear_notice(W& window, const QString& id) {
    if (window.get_sound_notice_id() != id) return;
    window.set_sound_notice(QString());
    window.set_sound_notice_id(QString());
}

// Called from the worker thread; the window is tested only inside the closure, on the UI thread,
// where it cannot disappear between the test and the use.
void post_notice(const QPointer<W>& window, const QString& id, const QString& text) {
    post_to_ui([window, id, text] {
        if (window) show_notice(*window, id, text);
    });
}

// The file's name as the notice quotes it.
std::string display_name(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    // A path ending in a slash has no file name, so the whole path is quoted instead.
    return "\"" + (name.empty() ? path : name) + "\"";
}

}  // namespace

const CustomSoundSlot* custom_sound_slot(std::string_view id) {
    auto it = std::find_if(kSlots.begin(), kSlots.end(), [&](const CustomSoundSlot& s) { return s.id == id; });
    return it == kSlots.end() ? nullptr : &*it;
}

std::string_view sound_picker_title(std::string_view id) {
    const CustomSoundSlot* slot = custom_sound_slot(id);
    return slot ? slot->picker_title : std::string_view("Select Custom Sound");
}

platform::FileChooserRequest sound_file_request(std::string_view id) {
    // The patterns only narrow what the dialog lists; picked_sound_problem checks the extension
    // again, in any letter case.
    return {std::string(sound_picker_title(id)), "Audio Files (*.mp3, *.wav)", {"*.mp3", "*.wav", "*.MP3", "*.WAV"}};
}

std::optional<std::string> picked_sound_problem(const std::string& path) {
    const std::string name = ascii_lower(std::filesystem::path(path).filename().string());
    // The length test refuses a file called just ".mp3", which is four characters long and has no
    // name before the extension.
    const bool audio = (name.size() > 4 && name.ends_with(".mp3")) || (name.size() > 4 && name.ends_with(".wav"));
    if (!audio) return std::string("is not an MP3 or WAV file");
    std::string problem;
    // Opening shows whether the file can be read; the descriptor is not used for anything else and
    // is closed at once.
    const int fd = open_regular_file(path, &problem);
    if (fd < 0) return problem;
    ::close(fd);
    return std::nullopt;
}

void on_reset_sound(W* window, const QString& id) {
    const std::string text = id.toStdString();
    log_line("[SOUND] Reset custom sound for " + text + " to default");
    const CustomSoundSlot* slot = custom_sound_slot(text);
    // An id outside the table is logged but changes nothing.
    if (!slot) return;
    (void)newer_than_shown(slot->id, ++last_confirmation);
    // The reset took its number just above, before this write. If a pick was confirmed as 7 and is
    // still queued, the reset gets 8, and the pick is refused when it arrives because 8 is greater
    // than 7.
    settings::set_setting_string("sounds", slot->field, std::string());
    // The stored path is cleared even without a window; only the display is skipped.
    if (!window) return;
    (window->*slot->set_path)(QString());
    clear_notice(*window, id);
}

void on_upload_sound(QPointer<W> window, const QString& id, std::shared_ptr<platform::FileChooser> chooser) {
    const std::string text = id.toStdString();
    log_line("[SOUND] on_upload_sound callback triggered for: " + text);
    if (window) clear_notice(*window, id);
    // Everything is captured by value because the thread goes on after this call has returned.
    spawn_detached([window, text, chooser = std::move(chooser)] { pick_sound_file(window, text, chooser); });
}

void pick_sound_file(QPointer<W> window, const std::string& id,
                     const std::shared_ptr<platform::FileChooser>& chooser) {
    log_line("[SOUND] Background file dialog thread started for: " + id);
    const QString qid = QString::fromStdString(id);
    if (!chooser) {
        log_line("[SOUND] Dialog was cancelled or failed for: " + id);
        return;
    }
    const platform::FileChoice choice = chooser->choose_file(sound_file_request(id));
    // Numbered as soon as the dialog answers, before the check and the post, so the order of the
    // answers decides and not the order in which the workers reach the UI thread. Cancelled
    // dialogs use up a number too, which only leaves gaps.
    const std::uint64_t confirmed = ++last_confirmation;
    // A choice with an empty path is treated like a cancel. Only a real failure puts a notice on
    // the row.
    if (choice.outcome != platform::FileChoice::Outcome::Chosen || choice.path.empty()) {
        if (choice.outcome == platform::FileChoice::Outcome::Failed) {
            log_line("[SOUND] File dialog failed: " + choice.problem);
            const QString notice = QString::fromStdString("Could not open a file dialog: " + choice.problem);
            post_notice(window, qid, notice);
        }
        log_line("[SOUND] Dialog was cancelled or failed for: " + id);
        return;
    }
    log_line("[SOUND] User picked file for " + id + ": " + one_line_outside_text(choice.path));
    if (auto problem = picked_sound_problem(choice.path)) {
        log_line("[SOUND] Refused picked file for " + id + ": " + one_line_outside_text(choice.path) + " " + *problem);
        // The file name comes from outside, so it is brought onto one line before it is shown.
        const QString notice =
            QString::fromStdString(one_line_outside_text(display_name(choice.path)) + " " + *problem + ": not used.");
        post_notice(window, qid, notice);
        return;
    }
    if (!custom_sound_slot(id)) return;
    log_line("[SOUND] Dispatching UI property update for '" + id + "' back to main thread");
    // The weak window handle is resolved inside the closure, on the UI thread, and may be null by
    // then.
    post_to_ui([window, id, path = choice.path, confirmed] { show_picked_sound(window.data(), id, path, confirmed); });
}

void show_picked_sound(W* window, const std::string& id, const std::string& path, std::uint64_t confirmed) {
    const CustomSoundSlot* slot = custom_sound_slot(id);
    if (!slot) return;
    // Must come before the write; otherwise an older pick would overwrite a newer path or undo a
    // reset.
    if (!newer_than_shown(id, confirmed)) {
        log_line("[SOUND] Dropped an earlier pick for '" + id + "': " + one_line_outside_text(path));
        return;
    }
    log_line("[SOUND] Setting json value for sound key '" + std::string(slot->field) + "' to '" + one_line_outside_text(path) + "'");
    // The settings get the exact path, since it must still name the file; the log and the row get
    // the one-line form. The write comes before the window test, so a pick survives the closing of
    // the settings window.
    settings::set_setting_string("sounds", slot->field, path);
    if (!window) {
        log_line("[SOUND] Main thread upgrade failed! SettingsWindow was already closed/dropped.");
        return;
    }
    log_line("[SOUND] Main thread upgrading SettingsWindow handle for '" + id + "'");
    (window->*slot->set_path)(QString::fromStdString(one_line_outside_text(path)));
    clear_notice(*window, QString::fromStdString(id));
    log_line("[SOUND] UI custom path update completed for '" + id + "'");
}

}  // namespace lumox::core
