/*
 * Turns the sound id of an event into the playback of one file. The settings are first reduced to
 * a gate: allowed or not, plus the custom path. An allowed gate goes on to the file look-up, which
 * runs in the calling thread or on a single worker, as one shared flag says. The look-up takes the
 * custom file if it is usable, else the built-in one, and hands it to the platform's sound output.
 */
#include "services/sound_player.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <system_error>

#include "platform/platform.h"
#include "settings/store.h"
#include "util/serial_worker.h"
#include "util/log.h"
#include "util/utf8.h"

namespace lumox::services {
namespace fs = std::filesystem;
namespace {

// Off until check_sound_files_in_background turns it on. Atomic, since the switch and the sounds
// may come from different threads.
std::atomic<bool> files_in_background{false};

// Built when the first sound is queued, so a program that leaves the background off never creates
// it.
SerialWorker& sound_file_worker() {
    static SerialWorker worker;
    return worker;
}

// The checks and the start of playback, where they belong.
void play_gated_sound_now(const std::string& id, const SoundGate& gate);

// An unreadable current folder gives an empty path instead of an exception.
fs::path current_dir() {
    std::error_code ec;
    fs::path dir = fs::current_path(ec);
    return ec ? fs::path() : dir;
}

// A platform without folders gives an empty path, and the candidates beside the executable are
// then left out.
fs::path executable_path() {
    auto folders = platform::current().folders;
    return folders ? folders->executable_path() : fs::path();
}

}  // namespace

void play_sound_for_event(std::string_view id, bool preview) {
    play_sound_with(settings::load_settings(), id, preview);
}

void play_sound(std::string_view id) { play_sound_for_event(id, false); }

// A sound needs the master switch, its own switch and its monitor, all at once. With sounds on and
// battery_low on but monitor_low_battery off, the gate is closed; a preview opens it all the same.
// The custom path is filled in either way.
SoundGate sound_gate(const settings::LumoxSettings& settings, std::string_view id, bool preview) {
    const settings::SoundsSettings& s = settings.sounds;
    const settings::LumoxAlertSettings& a = settings.lumox_alert;
    struct Row {
        std::string_view id;
        bool own;
        bool monitor;  // true for the sounds that no alert monitor gates
        // Refers into the settings record and lives only as long as this call; the returned gate
        // holds its own copy.
        const std::string& custom;
    };
    const Row rows[] = {
        {"timer_complete", s.timer_complete, true, s.custom_timer_complete_path},
        {"stopwatch", s.stopwatch, true, s.custom_stopwatch_path},
        {"battery_low", s.battery_low, a.enabled && a.monitor_low_battery, s.custom_battery_low_path},
        {"charger_connected", s.charger_connected, a.enabled && a.monitor_charger_in, s.custom_charger_connected_path},
        {"charger_disconnected", s.charger_disconnected, a.enabled && a.monitor_charger_out,
         s.custom_charger_disconnected_path},
        {"capslock_on", s.capslock_on, a.enabled && a.monitor_keys, s.custom_capslock_on_path},
        {"capslock_off", s.capslock_off, a.enabled && a.monitor_keys, s.custom_capslock_off_path},
        {"unlock", s.unlock, a.enabled && a.monitor_unlock, s.custom_unlock_path},
    };
    for (const Row& row : rows) {
        if (row.id != id) continue;
        return {preview || (s.enabled && row.own && row.monitor), row.custom};
    }
    // An id outside the table has no custom path and nothing to play.
    return {preview, {}};
}

// A closed gate ends here, before any file is looked at or any line logged.
void play_sound_with(const settings::LumoxSettings& settings, std::string_view id, bool preview) {
    SoundGate gate = sound_gate(settings, id, preview);
    if (gate.allowed) play_gated_sound(id, gate);
}

// Counts for sounds played after the call; those already queued still run on the worker.
void check_sound_files_in_background(bool on) { files_in_background = on; }

// A missing file, a folder or a failed look-up all give false; the error code overload keeps file
// system errors from throwing.
bool is_regular_sound_file(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The queued job owns copies of id and gate, because the text behind the view may be gone when the
// worker gets to it.
void play_gated_sound(std::string_view id, const SoundGate& gate) {
    if (!files_in_background) {
        play_gated_sound_now(std::string(id), gate);
        return;
    }
    // A sound that cannot be queued (16 already waiting) is dropped: the
    // look-up is stuck, and more of them would only pile up.
    (void)sound_file_worker().post([id = std::string(id), gate] { play_gated_sound_now(id, gate); });
}

// The pointer leads into the constant table, so it stays valid and must not be freed.
const SoundId* find_sound_id(std::string_view id) {
    auto it = std::find_if(kSoundIds.begin(), kSoundIds.end(), [&](const SoundId& s) { return s.id == id; });
    return it == kSoundIds.end() ? nullptr : &*it;
}

std::vector<fs::path> builtin_sound_candidates(std::string_view file, const fs::path& current,
                                               const fs::path& executable) {
    const fs::path name{std::string(file)};
    const fs::path chain = fs::path("ui") / "assets" / "sounds";
    std::vector<fs::path> candidates;
    // current is empty when the current folder cannot be read: the relative
    // paths are then left to the file system.
    candidates.push_back(current / chain / name);
    candidates.push_back(current / "assets" / "sounds" / name);
    if (!executable.empty() && executable.has_parent_path()) {
        // For /a/b/c/lumox this is /a/b/c, the installed folder is /a/b/share/lumox/sounds and
        // two_up is /a. The parents are taken from the text of the path alone.
        const fs::path exe_dir = executable.parent_path();
        candidates.push_back(exe_dir / chain / name);
        candidates.push_back(exe_dir / "assets" / "sounds" / name);
        std::error_code ec;
        // An installed program: P/bin/lumox with its sounds in P/share/lumox/sounds.
        const fs::path installed = exe_dir.parent_path() / "share" / "lumox" / "sounds";
        if (fs::is_directory(installed, ec)) candidates.push_back(installed / name);
        const fs::path two_up = exe_dir.parent_path().parent_path();
        // For a short relative path such as bin/lumox, two_up is empty and adds no candidate.
        if (!two_up.empty() && fs::is_directory(two_up, ec)) candidates.push_back(two_up / chain / name);
    }
    return candidates;
}

std::optional<fs::path> find_builtin_sound(std::string_view file, const fs::path& current,
                                           const fs::path& executable) {
    for (const fs::path& candidate : builtin_sound_candidates(file, current, executable)) {
        // A folder or a FIFO that bears the sound's name is passed over, and the search goes on.
        if (is_regular_sound_file(candidate)) return candidate;
    }
    return std::nullopt;
}

namespace {

void play_gated_sound_now(const std::string& id, const SoundGate& gate) {
    if (!gate.custom_path.empty()) {
        // Only a regular file is handed on: the players would wait forever on
        // a FIFO and read a device without end.
        std::error_code ec;
        // One status, with links followed, serves both the choice and the wording of the log line
        // below.
        const fs::file_status status = fs::status(gate.custom_path, ec);
        if (fs::is_regular_file(status)) {
            log_line("[SOUND] Playing custom " + id + " sound: " + one_line_outside_text(gate.custom_path));
            play_sound_file(gate.custom_path);
            return;
        }
        // A path whose status cannot be read, for instance for lack of permission, is logged as
        // not found. Either way control goes on to the built-in file.
        if (fs::exists(status))
            log_line("[SOUND] Custom sound path is not a regular file (falling back): " +
                     one_line_outside_text(gate.custom_path));
        else
            log_line("[SOUND] Custom sound path set but file not found (falling back): " +
                     one_line_outside_text(gate.custom_path));
    }
    // A preview opens the gate for an unknown id too; such an id has no table entry and ends here
    // silently.
    const SoundId* entry = find_sound_id(id);
    if (!entry) return;
    auto found = find_builtin_sound(entry->builtin_file, current_dir(), executable_path());
    if (!found) {
        log_line("[SOUND] Built-in sound file " + std::string(entry->builtin_file) + " not found!");
        return;
    }
    std::error_code ec;
    // Resolves links and makes a relative candidate absolute; if that fails, the path is used as
    // it was found.
    fs::path canonical = fs::canonical(*found, ec);
    std::string path = (ec ? *found : canonical).string();
    // A path that is not valid UTF-8 ends the sound here, with no log line.
    if (!valid_utf8(path)) return;
    play_sound_file(path);
}

}  // namespace

void play_sound_file(const std::string& path) {
    auto output = platform::current().sound_output;
    if (!output) return;
    // Only the comparison uses the lower-case copy; the player gets the path as given, since
    // letter case can matter in file names.
    std::string lower = path;
    // tolower is undefined for negative values, which the bytes of non-ASCII names would give
    // where char is signed, hence the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The length test comes first: for a name under four characters size() - 4 would wrap round
    // and compare would throw. Song.MP3 has 8 characters, is compared from position 4 and goes to
    // the MP3 player.
    if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".mp3") == 0) output->play_mp3(path);
    else output->play_wav(path);
}

}  // namespace lumox::services
