#pragma once
// settings.json and the two process-wide caches.
//
// The file is read once per process, by the first load_settings (made on
// the UI thread during start-up, before any worker thread exists). From
// then on the caches are the truth: settings_cache holds the record,
// settings_json_cache the document as parsed (unknown keys included), which
// every write edits and writes back (writer.h).
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "settings/json_text.h"
#include "settings/settings.h"

namespace lumox::settings {

// A mutex-guarded optional value; get() hands out a copy.
template <class T>
class Cache {
public:
    std::optional<T> get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void store(T value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    // Stores value only when the cache is empty; true when it did.
    bool store_if_empty(T value) {
        std::lock_guard lock(mutex_);
        if (value_) return false;
        value_ = std::move(value);
        return true;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        value_.reset();
    }

private:
    mutable std::mutex mutex_;
    std::optional<T> value_;
};

Cache<LumoxSettings>& settings_cache();
Cache<Document>& settings_json_cache();

// <config root>/LumoxVedudo/settings.json; ./LumoxVedudo/settings.json
// when the platform has no configuration root. Creates nothing.
std::filesystem::path settings_path();

// A copy of the current settings. The first call reads the file, prints
// "[SETTINGS-ERROR] Failed to parse settings.json: Error(...)" to standard
// error when it does not read, fills both caches and migrates the record.
// Never fails: the caller always gets a complete record.
LumoxSettings load_settings();

// Leading "True" lines (CR LF, then LF, then CR) and outer white space
// removed: what a file dialog of old versions left in a sound path.
std::string clean_dialog_path(std::string_view path);

// The load-time fix-ups: the eight custom sound paths cleaned, and the
// sixteen shortcuts that still hold their former defaults cleared.
void migrate_settings(LumoxSettings& settings);

// The stderr line for a reading error (without the line end).
std::string settings_error_line(const ReadError& error);

// Empties both caches, so that the next load_settings reads the file again
// (tests, and a restart within the process).
void reset_settings_caches();

// What was wrong with a settings.json that is there but could not be read as
// settings text (not a regular file, unreadable, larger than the cap, not
// UTF-8), when start-up found one. Such a file is never written over in
// this run: writes keep their values in the caches only.
std::optional<std::string> settings_file_left_untouched();

// True while the file that was read existed but did not parse as JSON and
// has not yet been copied to settings.json.bak (the first write does that).
bool settings_backup_pending();
void clear_settings_backup_pending();

}  // namespace lumox::settings
