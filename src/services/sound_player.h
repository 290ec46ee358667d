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

namespace lumox::services {

// The sound ids with their built-in files, in table order.
struct SoundId {
    std::string_view id;
    std::string_view builtin_file;
    bool needs_alert_monitor;  // also gated by the alert engine and a monitor flag
};
inline constexpr std::array<SoundId, 8> kSoundIds{{
    {"timer_complete", "confirmation_002.wav", false},
    {"stopwatch", "click_003.wav", false},
    {"battery_low", "error_003.wav", true},
    {"charger_connected", "maximize_004.wav", true},
    {"charger_disconnected", "minimize_004.wav", true},
    {"capslock_on", "open_003.wav", true},
    {"capslock_off", "close_003.wav", true},
    {"unlock", "confirmation_004.wav", true},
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
template <typename Settings>
SoundGate sound_gate(const Settings& settings, std::string_view id, bool preview);

// Reads the current settings (load_settings, so a change on the Sounds page
// counts from the next sound), checks them unless this is a preview, picks the
// custom or built-in file and starts playback. Returns at once.
void play_sound_for_event(std::string_view id, bool preview);
// Every event sound: play_sound_for_event without preview.
void play_sound(std::string_view id);

// The checks, the custom-or-built-in choice and the start of playback, for a
// settings record already read.
template <typename Settings>
void play_sound_with(const Settings& settings, std::string_view id, bool preview);

// For a gate already taken: the custom file when set and present (else a
// fallback line), then the built-in file, then playback.
void play_gated_sound(std::string_view id, const SoundGate& gate);

// The places a built-in file is looked for, first existing one wins:
// <cwd>/ui/assets/sounds, <cwd>/assets/sounds, <exe dir>/ui/assets/sounds,
// <exe dir>/assets/sounds, <exe dir>/../../ui/assets/sounds (only when that
// folder exists). The executable's candidates need an executable path with a
// parent folder.
std::vector<std::filesystem::path> builtin_sound_candidates(std::string_view file,
                                                            const std::filesystem::path& current_dir,
                                                            const std::filesystem::path& executable);
std::optional<std::filesystem::path> find_builtin_sound(std::string_view file,
                                                        const std::filesystem::path& current_dir,
                                                        const std::filesystem::path& executable);

// Picks the playback by extension (".mp3" in any letter case, else wave) and
// hands the path to the platform's sound output.
void play_sound_file(const std::string& path);

// ---------------------------------------------------------------------------

namespace detail {
inline std::string text_of(const std::string& s) { return s; }
template <typename Text>
std::string text_of(const Text& s) {
    return s.toStdString();  // QString
}
}  // namespace detail

template <typename Settings>
SoundGate sound_gate(const Settings& settings, std::string_view id, bool preview) {
    const auto& s = settings.sounds;
    const auto& a = settings.lumox_alert;
    bool own = false;
    bool monitor = true;
    std::string custom;
    if (id == "timer_complete") {
        own = s.timer_complete;
        custom = detail::text_of(s.custom_timer_complete_path);
    } else if (id == "stopwatch") {
        own = s.stopwatch;
        custom = detail::text_of(s.custom_stopwatch_path);
    } else if (id == "battery_low") {
        own = s.battery_low;
        monitor = a.monitor_low_battery;
        custom = detail::text_of(s.custom_battery_low_path);
    } else if (id == "charger_connected") {
        own = s.charger_connected;
        monitor = a.monitor_charger_in;
        custom = detail::text_of(s.custom_charger_connected_path);
    } else if (id == "charger_disconnected") {
        own = s.charger_disconnected;
        monitor = a.monitor_charger_out;
        custom = detail::text_of(s.custom_charger_disconnected_path);
    } else if (id == "capslock_on") {
        own = s.capslock_on;
        monitor = a.monitor_keys;
        custom = detail::text_of(s.custom_capslock_on_path);
    } else if (id == "capslock_off") {
        own = s.capslock_off;
        monitor = a.monitor_keys;
        custom = detail::text_of(s.custom_capslock_off_path);
    } else if (id == "unlock") {
        own = s.unlock;
        monitor = a.monitor_unlock;
        custom = detail::text_of(s.custom_unlock_path);
    } else {
        // An id outside the table: no custom path, and nothing to play.
        return {preview, {}};
    }
    const SoundId* entry = find_sound_id(id);
    bool allowed = preview || (s.enabled && own && (!entry->needs_alert_monitor || (a.enabled && monitor)));
    return {allowed, std::move(custom)};
}

template <typename Settings>
void play_sound_with(const Settings& settings, std::string_view id, bool preview) {
    SoundGate gate = sound_gate(settings, id, preview);
    if (gate.allowed) play_gated_sound(id, gate);
}

}  // namespace lumox::services
