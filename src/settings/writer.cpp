#include "settings/writer.h"

#include <sys/stat.h>

#include <exception>
#include <mutex>

#include "settings/file_status.h"
#include "settings/file_writer.h"
#include "settings/json_print.h"
#include "settings/reader.h"
#include "settings/store.h"
#include "util/atomic_file.h"
#include "util/elapsed.h"
#include "util/log.h"

namespace lumox::settings {
namespace fs = std::filesystem;
namespace {

// Held over a whole write, so that two writes never start from the same
// document and the last one to finish is the last one made.
std::mutex& writer_mutex() {
    static std::mutex m;
    return m;
}

// The file that did not parse is kept beside the new one before the first
// write replaces it.
void back_up_unparsed_file(const fs::path& path) {
    if (!settings_backup_pending()) return;
    std::error_code ec;
    fs::path backup = path;
    backup += ".bak";
    if (fs::exists(path, ec)) {
        if (!fs::copy_file(path, backup, fs::copy_options::overwrite_existing, ec)) {
            ec.clear();
            fs::rename(path, backup, ec);  // unreadable: keep it by name at least
        }
        ::chmod(backup.c_str(), 0600);
    }
    report_settings_file_backup(WriteResult{ec.value()});
    clear_settings_backup_pending();
}

}  // namespace

WriteResult write_settings_file_now(const fs::path& path, const std::string& bytes) {
    fs::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) return {ec.value()};
        // Only a folder made here is made private: one the user made (or
        // linked in from a dotfiles repository) keeps its mode.
        ::chmod(dir.c_str(), 0700);
    }
    return write_file_atomically(path, bytes, WrittenMode::KeepExisting);
}

Document& json_slot_at_path(Document& doc, std::string_view section, std::string_view key) {
    if (!doc.is_object()) doc = Document::object();
    Document& sec = doc[std::string(section)];
    if (!sec.is_object()) sec = Document::object();
    return sec[std::string(key)];  // added as null when missing
}

void patch_settings_json(const DocumentEdit& edit) {
    Stopwatch stopwatch;
    {
        std::lock_guard writer(writer_mutex());
        (void)load_settings();
        Document doc = settings_json_cache().get().value_or(Document::object());
        try {
            edit(doc);
        } catch (const std::exception& e) {
            // A faulty edit changes nothing.
            log_error(std::string("[SETTINGS-ERROR] settings edit failed: ") + e.what());
            return;
        }
        ReadResult<LumoxSettings> read = settings_from_json(doc);
        LumoxSettings settings = read ? std::move(*read.value) : LumoxSettings{};
        migrate_settings(settings);
        settings_cache().store(std::move(settings));
        settings_json_cache().store(doc);

        fs::path path = settings_path();
        if (auto problem = settings_file_left_untouched()) {
            log_error("[SETTINGS-ERROR] settings.json is not written: it " + *problem +
                      "; the change holds until the program ends");
        } else {
            back_up_unparsed_file(path);
            write_settings_file(path, pretty_json(doc));
        }
    }
    log_line("[SETTINGS-LOG] patch_settings_json completed in " + stopwatch.text());
}

void patch_settings_json(std::string_view section, std::string_view key, Document value) {
    patch_settings_json([&](Document& doc) { json_slot_at_path(doc, section, key) = std::move(value); });
}

void set_setting_number(std::string_view section, std::string_view key, double value) {
    patch_settings_json(section, key, number_value(value));
}

void set_setting_string(std::string_view section, std::string_view key, std::string value) {
    patch_settings_json(section, key, Document(std::move(value)));
}

void remove_clock_instance(Document& doc, std::size_t index) {
    if (!doc.is_object() || !doc.contains("widgets")) return;
    Document& widgets = doc["widgets"];
    if (!widgets.is_object()) widgets = Document::object();
    auto list = widgets.find("clock_instances");
    if (list != widgets.end() && list->is_array() && list->size() > index)
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
    double count = 0;
    auto current = widgets.find("clock_count");
    if (current != widgets.end())
        if (const auto value = document_double(*current)) count = *value - 1;
    if (!(count >= 0)) count = 0;
    widgets["clock_count"] = number_value(count);
    if (count == 0) {
        widgets["stats_enabled"] = false;
        widgets["clock_enabled"] = false;
    }
}

void save_clock_instances(std::size_t index) {
    patch_settings_json([index](Document& doc) { remove_clock_instance(doc, index); });
}

}  // namespace lumox::settings
