#pragma once
// The one way a setting is changed. patch_settings_json edits a copy of
// the cached document, reads the record back from it (with the load-time
// migration), stores both caches and writes the whole document to
// settings.json: keys the system does not know survive, and the file never
// gains members that nobody wrote.
//
// Writes are serialised for the whole process (one writer at a time). An
// edit must not call patch_settings_json itself.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "settings/json_text.h"
#include "util/atomic_file.h"

namespace lumox::settings {

using DocumentEdit = std::function<void(Document&)>;

// Applies edit to the working document, then stores and writes it. Never
// fails towards its caller; logs
// "[SETTINGS-LOG] patch_settings_json completed in <elapsed>".
void patch_settings_json(const DocumentEdit& edit);
// Sets the member at (section, key) to value.
void patch_settings_json(std::string_view section, std::string_view key, Document value);
// The same with a number stored by the number rule (150 -> 150, 0.85 -> 0.85).
void set_setting_number(std::string_view section, std::string_view key, double value);
// The same with a JSON string.
void set_setting_string(std::string_view section, std::string_view key, std::string value);
// Removes clock widget index from widgets.clock_instances and lowers
// widgets.clock_count (both widget switches off when it reaches 0).
void save_clock_instances(std::size_t index);

// The member at (section, key) of doc, creating what is missing on the way:
// a root that is not an object and a section that is not an object are
// replaced by empty objects; a missing member is added as null.
Document& json_slot_at_path(Document& doc, std::string_view section, std::string_view key);

// The edit of save_clock_instances, on its own.
void remove_clock_instance(Document& doc, std::size_t index);

// Writes bytes to path through a temporary file in the same folder that is
// renamed over it (util/atomic_file.h: a reader never sees a partial file, a
// kill or power cut leaves the old file or the new one). Creates a missing
// folder (0700) and a new file (0600); an existing folder, and an existing
// file (or the file a link names), keep their modes. An error, with its
// reason, when it could not be written.
WriteResult write_settings_file_now(const std::filesystem::path& path, const std::string& bytes);

}  // namespace lumox::settings
