#pragma once
// The one player of every event sound. A caller names the event by its sound
// id; the player checks the sound settings and, for the sounds that belong
// to an alert, the alert monitor settings, then plays the user's custom file
// when one is set and exists, else the event's built-in wave file. The
// checks and the file look-up run on the caller's thread; playback is handed
// to the platform's sound output and never makes the caller wait.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace lumox::services {

// The sound ids with their built-in files, in table order.
struct SoundId {
    std::string_view id;
    std::string_view builtin_file;
};
inline constexpr std::array<SoundId, 8> kSoundIds{{
    {"timer_complete", "confirmation_002.wav"},
    {"stopwatch", "click_003.wav"},
    {"battery_low", "error_003.wav"},
    {"charger_connected", "maximize_004.wav"},
    {"charger_disconnected", "minimize_004.wav"},
    {"capslock_on", "open_003.wav"},
    {"capslock_off", "close_003.wav"},
    {"unlock", "confirmation_004.wav"},
}};

// The entry of an id, compared exactly; nothing for any other text.
const SoundId* find_sound_id(std::string_view id);

// What the settings say about one sound: may it play, and its custom path.
struct SoundGate {
    bool allowed = false;
    std::string custom_path;
};

// Reads the gate of one id from a settings record (the `sounds` and
// `lumox_alert` sections). A preview skips the three checks.
SoundGate sound_gate(const settings::LumoxSettings& settings, std::string_view id, bool preview);

// Reads the current settings (load_settings, so a change on the Sounds page
// counts from the next sound), checks them unless this is a preview, picks the
// custom or built-in file and starts playback. Returns at once.
void play_sound_for_event(std::string_view id, bool preview);
// Every event sound: play_sound_for_event without preview.
void play_sound(std::string_view id);

// The checks, the custom-or-built-in choice and the start of playback, for a
// settings record already read.
void play_sound_with(const settings::LumoxSettings& settings, std::string_view id, bool preview);

// For a gate already taken: the custom file when set and a regular file
// (else a fallback line), then the built-in file, then playback. Runs where
// check_sound_files_in_background says.
void play_gated_sound(std::string_view id, const SoundGate& gate);

// From now on the file look-up of every sound runs on one worker thread
// (queued in order; at most 16 sounds wait); false goes back to running it at
// once in the caller's thread (tests).
void check_sound_files_in_background(bool on = true);

// True when path names a regular file (links followed). Never opens it.
bool is_regular_sound_file(const std::filesystem::path& path);

// The places a built-in file is looked for, first existing one wins:
// <cwd>/ui/assets/sounds, <cwd>/assets/sounds, <exe dir>/ui/assets/sounds,
// <exe dir>/assets/sounds, <exe dir>/../share/lumox/sounds (where an
// installation puts them) and <exe dir>/../../ui/assets/sounds (those two only
// when the folder exists). The executable's candidates need an executable
// path with a parent folder.
std::vector<std::filesystem::path> builtin_sound_candidates(std::string_view file,
                                                            const std::filesystem::path& current_dir,
                                                            const std::filesystem::path& executable);
std::optional<std::filesystem::path> find_builtin_sound(std::string_view file,
                                                        const std::filesystem::path& current_dir,
                                                        const std::filesystem::path& executable);

// Picks the playback by extension (".mp3" in any letter case, else wave) and
// hands the path to the platform's sound output.
void play_sound_file(const std::string& path);

}  // namespace lumox::services
