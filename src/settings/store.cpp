#include "settings/store.h"

#include <array>
#include <atomic>
#include <mutex>
#include <utility>

#include "platform/platform.h"
#include "settings/file_status.h"
#include "settings/json_describe.h"
#include "settings/reader.h"
#include "util/log.h"
#include "util/regular_file.h"
#include "util/utf8.h"

namespace lumox::settings {
namespace fs = std::filesystem;
namespace {

std::atomic<bool> backup_pending{false};

// A settings file is a few kilobytes; far more is not one.
constexpr std::size_t kMaxSettingsFileBytes = 4u * 1024u * 1024u;

// What start-up found at the settings path: the text to read (empty when
// there is no file) or, for a file that is there but cannot be taken as
// settings text, what is wrong with it.
struct SettingsFile {
    std::string text;
    std::string problem;
    bool exists = false;
};

SettingsFile read_settings_file(const fs::path& path) {
    // Read before any window exists: a FIFO here would hang the start for
    // good, a directory or a huge file must not end it.
    FileRead file = read_regular_file(path, kMaxSettingsFileBytes);
    if (file.status == FileRead::Status::Missing) return {};
    if (!file.ok()) return {{}, std::move(file.problem), true};
    const std::size_t bad = first_invalid_utf8(file.bytes);
    if (bad != std::string::npos) return {{}, "is not UTF-8 text (at byte " + std::to_string(bad) + ")", true};
    return {std::move(file.bytes), {}, true};
}

// The record reader takes a JSON array for any record, the whole settings
// included; but every write edits the document as an object and would
// replace an array at the top with an empty one. Such a file (with
// elements: "[]" loses nothing) is refused.
ReadError top_level_not_a_map(std::string_view text) {
    json_text::Cursor cursor(text);
    (void)cursor.skip_ws();
    cursor.eat();  // the position of the bracket, as the reader's errors give it
    return cursor.error_here("invalid type: sequence, expected a map at the top level");
}

// "…, line 3, column 9" as the window words an error. A description may
// quote the file (a key given twice): it is shown on one line.
std::string error_words(const ReadError& error) {
    return one_line(error.description) + ", line " + std::to_string(error.line) + ", column " + std::to_string(error.column);
}

fs::path backup_path_of(const fs::path& path) {
    fs::path backup = path;
    backup += ".bak";
    return backup;
}

std::mutex untouched_mutex;
std::optional<std::string> untouched_problem;  // guarded by untouched_mutex

// Length of the Unicode white space character at s[i], or 0.
std::size_t white_space_at(std::string_view s, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    auto at = [&](std::string_view seq) { return s.substr(i, seq.size()) == seq; };
    if (at("\xC2\x85") || at("\xC2\xA0")) return 2;
    if (at("\xE1\x9A\x80") || at("\xE2\x80\xA8") || at("\xE2\x80\xA9") || at("\xE2\x80\xAF") || at("\xE2\x81\x9F") ||
        at("\xE3\x80\x80"))
        return 3;
    if (i + 2 < s.size() && c == 0xE2 && static_cast<unsigned char>(s[i + 1]) == 0x80) {
        unsigned char third = static_cast<unsigned char>(s[i + 2]);
        if (third >= 0x80 && third <= 0x8A) return 3;  // U+2000..U+200A
    }
    return 0;
}

// Start of the UTF-8 character that ends just before position end.
std::size_t char_start_before(std::string_view s, std::size_t end) {
    std::size_t i = end - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return i;
}

struct ClearedShortcut {
    std::string ShortcutsSettings::*member;
    std::string_view former_default;
};

const std::array<ClearedShortcut, 16> cleared_shortcuts{{
    {&ShortcutsSettings::tab_home, "Alt+1"},
    {&ShortcutsSettings::tab_media, "Alt+2"},
    {&ShortcutsSettings::tab_calendar, "Alt+3"},
    {&ShortcutsSettings::tab_clock, "Alt+4"},
    {&ShortcutsSettings::tab_drop, "Alt+5"},
    {&ShortcutsSettings::tab_capture, "Alt+7"},
    {&ShortcutsSettings::tab_stats, "Alt+6"},
    {&ShortcutsSettings::media_play, "Alt+P"},
    {&ShortcutsSettings::media_next, "Alt+N"},
    {&ShortcutsSettings::media_prev, "Alt+B"},
    {&ShortcutsSettings::toggle_freeze, "Alt+F"},
    {&ShortcutsSettings::quick_screenshot, "Control+Shift+S"},
    {&ShortcutsSettings::quick_record_toggle, "Control+Shift+E"},
    {&ShortcutsSettings::open_settings, "Control+Shift+Comma"},
    {&ShortcutsSettings::restart_lumox, "Control+Shift+R"},
    {&ShortcutsSettings::quit_lumox, "Control+Shift+X"},
}};

}  // namespace

Cache<LumoxSettings>& settings_cache() {
    static Cache<LumoxSettings> cache;
    return cache;
}

Cache<Document>& settings_json_cache() {
    static Cache<Document> cache;
    return cache;
}

fs::path settings_path() {
    std::optional<fs::path> root;
    if (auto& folders = platform::current().folders) root = folders->config_root();
    fs::path base = root && !root->empty() ? *root : fs::path(".");
    return base / "LumoxVedudo" / "settings.json";
}

std::string clean_dialog_path(std::string_view path) {
    for (std::string_view line : {std::string_view("True\r\n"), std::string_view("True\n"), std::string_view("True\r")})
        while (path.substr(0, line.size()) == line) path.remove_prefix(line.size());
    std::size_t begin = 0;
    while (begin < path.size()) {
        std::size_t n = white_space_at(path, begin);
        if (n == 0) break;
        begin += n;
    }
    std::size_t end = path.size();
    while (end > begin) {
        std::size_t start = char_start_before(path, end);
        if (start < begin || white_space_at(path, start) != end - start) break;
        end = start;
    }
    return std::string(path.substr(begin, end - begin));
}

void migrate_settings(LumoxSettings& settings) {
    SoundsSettings& s = settings.sounds;
    for (std::string* path : {&s.custom_timer_complete_path, &s.custom_stopwatch_path, &s.custom_battery_low_path,
                              &s.custom_charger_connected_path, &s.custom_charger_disconnected_path,
                              &s.custom_capslock_on_path, &s.custom_capslock_off_path, &s.custom_unlock_path})
        *path = clean_dialog_path(*path);
    for (const ClearedShortcut& c : cleared_shortcuts) {
        std::string& value = settings.shortcuts.*(c.member);
        if (value == c.former_default) value.clear();
    }
}

std::string settings_error_line(const ReadError& error) {
    return "[SETTINGS-ERROR] Failed to parse settings.json: Error(" + describe::quoted(error.description) +
           ", line: " + std::to_string(error.line) + ", column: " + std::to_string(error.column) + ")";
}

LumoxSettings load_settings() {
    if (auto cached = settings_cache().get()) return std::move(*cached);

    // No lock is held while the file is read.
    fs::path path = settings_path();
    SettingsFile file = read_settings_file(path);
    if (!file.problem.empty()) {
        // A file that is there but cannot be read as settings is not the
        // missing file: say what is wrong with it, and keep it from every
        // write of this run (settings_file_left_untouched).
        log_error("[SETTINGS-ERROR] Failed to read settings.json: it " + file.problem + " (" + path.string() +
                  "); running with the default settings, the file is left untouched");
        report_settings_file_problem(path.string() + " " + file.problem +
                                         ": Lumox started with the default settings, and changes are not saved",
                                     {});
        {
            std::lock_guard lock(untouched_mutex);
            untouched_problem = file.problem;
        }
        LumoxSettings settings;
        (void)settings_json_cache().store_if_empty(Document::object());
        migrate_settings(settings);
        settings_cache().store(settings);
        return settings;
    }
    const std::string& text = file.text;

    LumoxSettings settings;
    ReadResult<LumoxSettings> read = settings_from_text(text);
    ReadError doc_error;
    std::optional<ReadError> repeated;
    std::optional<Document> doc = parse_document(text, &doc_error, &repeated);
    // The record is only taken when the document that every write edits
    // holds the same file: a record read from a text that the document
    // refuses would be replaced by defaults at the first write.
    if (read && !doc) read = ReadResult<LumoxSettings>{std::nullopt, doc_error};
    const bool top_level_array = doc && doc->is_array() && !doc->empty();
    if (read && top_level_array) read = ReadResult<LumoxSettings>{std::nullopt, top_level_not_a_map(text)};
    if (read) settings = std::move(*read.value);
    else log_error(settings_error_line(read.error));

    // A section in array form becomes the object that edits work on.
    const bool sections_taken = !doc || sections_by_key(*doc);
    // A file whose document does not hold all of it (it does not parse, is
    // an array of values, gives a key twice or a section of too many
    // elements) would lose what the document lacks at the first write: it is
    // kept as settings.json.bak before that write.
    const bool loses = file.exists && (!doc || top_level_array || repeated || !sections_taken);
    const fs::path backup = loses ? backup_path_of(path) : fs::path();
    if (read && repeated && file.exists) {
        log_error("[SETTINGS-ERROR] settings.json gives a key twice: Error(" + describe::quoted(repeated->description) +
                  ", line: " + std::to_string(repeated->line) + ", column: " + std::to_string(repeated->column) +
                  "); only its last value is used, and the file is kept as settings.json.bak before the first write");
        report_settings_file_problem(path.string() + " gives a key twice (" + error_words(*repeated) +
                                         "): only its last value is used",
                                     backup);
    } else if (!read && file.exists) {
        report_settings_file_problem(path.string() + " could not be read (" + error_words(read.error) +
                                         "): Lumox started with the default settings",
                                     backup);
    }

    if (!settings_json_cache().get()) {
        if (settings_json_cache().store_if_empty(doc ? std::move(*doc) : Document::object()) && loses)
            backup_pending = true;  // its content would be lost by the first write
    }

    migrate_settings(settings);
    settings_cache().store(settings);
    return settings;
}

void reset_settings_caches() {
    settings_cache().clear();
    settings_json_cache().clear();
    backup_pending = false;
    reset_settings_file_status();
    std::lock_guard lock(untouched_mutex);
    untouched_problem.reset();
}

std::optional<std::string> settings_file_left_untouched() {
    std::lock_guard lock(untouched_mutex);
    return untouched_problem;
}

bool settings_backup_pending() { return backup_pending; }
void clear_settings_backup_pending() { backup_pending = false; }

}  // namespace lumox::settings
