/*
 * Keeps the shelf's list of files and mirrors it as JSON on disk. Raw paths become items, new
 * items are merged ahead of the old ones, and each change rewrites the whole file while the list's
 * mutex is held. At the start read_shelf_file() loads the list and remembers a file it had to
 * refuse, which the first save then renames aside. It must therefore run before any save, or an
 * unreadable file would be overwritten without a backup.
 */
#include "services/shelf.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <array>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>
#include <unordered_set>

#include "platform/platform.h"
#include "settings/store.h"
#include "util/atomic_file.h"
#include "util/json_nesting.h"
#include "util/log.h"
#include "util/regular_file.h"
#include "util/utf8.h"

namespace lumox::services {
namespace fs = std::filesystem;
namespace {

// Lower case and without the dot, the form in which extension() is compared with them.
constexpr std::array<std::string_view, 8> kImageExtensions{"png", "jpg", "jpeg", "gif", "webp", "bmp", "svg", "ico"};
constexpr std::array<std::string_view, 6> kVideoExtensions{"mp4", "mov", "m4v", "webm", "avi", "mkv"};

// The final component the way the shelf names files: trailing separators and
// "." components do not count; a path ending in ".." or made of nothing but
// separators has none.
std::optional<std::string> final_component(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        if (!part.empty() && part != ".") parts.push_back(part);
        part.clear();
    };
    for (char c : path) {
        if (c == '/') flush();
        else part.push_back(c);
    }
    // The last component has no separator after it, so it is stored here.
    flush();
    if (parts.empty() || parts.back() == "..") return std::nullopt;
    return parts.back();
}

// Lower-cases through QString, so letters outside ASCII are handled too; "PHOTO.PNG" then matches
// "png".
std::string lower_unicode(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
}

// The text after the last dot; none without a dot or when the only dot leads.
std::optional<std::string> extension(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return std::nullopt;
    return name.substr(dot + 1);
}

template <std::size_t N>
bool in_list(const std::optional<std::string>& ext, const std::array<std::string_view, N>& list) {
    return ext && std::find(list.begin(), list.end(), *ext) != list.end();
}

// The size in bytes of what the path leads to, links followed; 0 when it cannot be read.
std::uint64_t file_size(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || st.st_size < 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

// Creates the folder and its missing ancestors; a folder made here is
// private to the user, like the settings folder beside it.
WriteResult ensure_folder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return {};
    // False without an error code means the folder came into being after the check above, which is
    // no failure.
    if (!fs::create_directories(folder, ec) && ec) return {ec.value()};
    ::chmod(folder.c_str(), 0700);
    return {};
}

// Reads one record in either of two forms: an object with the six named keys, where further keys
// are ignored, or an array of exactly six values in the same order. shelf_json() writes only the
// object form. One value of the wrong type refuses the record.
std::optional<ShelfItem> item_from_json(const nlohmann::json& value) {
    ShelfItem item;
    auto take_text = [](const nlohmann::json& v, std::string& out) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    };
    auto take_size = [](const nlohmann::json& v, std::uint64_t& out) {
        // Only whole numbers from 0 up pass: -1 and 1.5 are both refused.
        if (!v.is_number_unsigned()) return false;
        out = v.get<std::uint64_t>();
        return true;
    };
    auto take_flag = [](const nlohmann::json& v, bool& out) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    };
    if (value.is_object()) {
        for (const char* key : {"id", "name", "path", "size", "is_image", "is_video"}) {
            // Checked first because operator[] on a constant object must not be given a missing
            // key.
            if (!value.contains(key)) return std::nullopt;
        }
        if (take_text(value["id"], item.id) && take_text(value["name"], item.name) &&
            take_text(value["path"], item.path) && take_size(value["size"], item.size) &&
            take_flag(value["is_image"], item.is_image) && take_flag(value["is_video"], item.is_video))
            return item;
        return std::nullopt;
    }
    if (value.is_array() && value.size() == 6) {
        if (take_text(value[0], item.id) && take_text(value[1], item.name) && take_text(value[2], item.path) &&
            take_size(value[3], item.size) && take_flag(value[4], item.is_image) && take_flag(value[5], item.is_video))
            return item;
    }
    return std::nullopt;
}

}  // namespace

// Quotes are removed only when the path starts with one, and then every quote at both ends goes.
// For a quoted /tmp/a b the ten characters have their first and last non-quotes at 1 and 8, so
// substr(1, 8) gives the bare path. A path of nothing but quotes becomes empty.
std::string strip_dialog_quotes(const std::string& path) {
    if (path.empty() || path.front() != '"') return path;
    const auto first = path.find_first_not_of('"');
    if (first == std::string::npos) return {};
    const auto last = path.find_last_not_of('"');
    return path.substr(first, last - first + 1);
}

fs::path shelf_file_path() {
    auto folders = platform::current().folders;
    std::optional<fs::path> root = folders ? folders->config_root() : std::nullopt;
    if (root) return *root / "LumoxVedudo" / "native-shelf.json";
    std::error_code ec;
    // Without a configuration folder the file goes under the current folder, and if that is
    // unknown too, the path stays relative.
    fs::path here = fs::current_path(ec);
    return (ec ? fs::path() : here) / "LumoxVedudo" / "native-shelf.json";
}

// Makes one item per non-empty path, in the given order. Existence is not checked: a missing file
// still gets an item, with size 0.
std::vector<ShelfItem> shelf_items_from_paths(const std::vector<std::string>& paths) {
    std::vector<ShelfItem> items;
    items.reserve(paths.size());
    for (const std::string& raw : paths) {
        std::string path = strip_dialog_quotes(raw);
        if (path.empty()) continue;
        ShelfItem item;
        auto component = final_component(path);
        // A name that is not valid UTF-8 is shown as "File", which has no extension, so such an
        // item is neither image nor video. Its path keeps the original bytes.
        item.name = component && valid_utf8(*component) ? *component : "File";
        item.size = file_size(path);
        // The id is the plain path behind a prefix, without percent-encoding, so equal paths have
        // equal ids.
        item.id = "file://" + path;
        const auto ext = extension(lower_unicode(item.name));
        item.is_image = in_list(ext, kImageExtensions);
        item.is_video = in_list(ext, kVideoExtensions);
        // Moved last, because the name, size and id above are all made from it.
        item.path = std::move(path);
        items.push_back(std::move(item));
    }
    return items;
}

void add_files_to_shelf(ShelfList& shelf, const std::vector<std::string>& paths, std::uint32_t limit) {
    std::lock_guard lock(shelf.mutex);
    // A limit of 0 still keeps one item, so a file just added never vanishes at once.
    const std::size_t keep = std::clamp<std::size_t>(limit, 1, kMaxShelfItems);
    std::vector<ShelfItem> candidates = shelf_items_from_paths(paths);
    // New items go in front, so they win over an older entry with the same path and the oldest
    // fall off the end. With a, b, c on the shelf, adding d and b under a limit of 3 gives
    // candidates d, b, a, b, c and leaves d, b, a.
    candidates.insert(candidates.end(), shelf.items.begin(), shelf.items.end());
    std::vector<ShelfItem> result;
    std::unordered_set<std::string> seen;
    for (ShelfItem& item : candidates) {
        if (result.size() >= keep) break;
        if (!seen.insert(item.path).second) continue;
        result.push_back(std::move(item));
    }
    shelf.items = std::move(result);
    // Saved while the list is still locked, so files are written in the order of the changes.
    // save_shelf() takes refused_mutex inside this lock; the reverse order must not be introduced.
    save_shelf(shelf.items);
}

void add_files_to_shelf(ShelfList& shelf, const std::vector<std::string>& paths) {
    // The settings are loaded before the other overload takes the shelf lock, so that read does
    // not hold up other users of the list.
    add_files_to_shelf(shelf, paths, settings::load_settings().drop.keep_max);
}

void remove_from_shelf(ShelfList& shelf, const std::string& id) {
    std::lock_guard lock(shelf.mutex);
    // An unknown id removes nothing, yet the file is still rewritten.
    std::erase_if(shelf.items, [&](const ShelfItem& item) { return item.id == id; });
    save_shelf(shelf.items);
}

void clear_shelf(ShelfList& shelf) {
    std::lock_guard lock(shelf.mutex);
    shelf.items.clear();
    save_shelf(shelf.items);
}

std::vector<ShelfItem> shelf_items(ShelfList& shelf) {
    std::lock_guard lock(shelf.mutex);
    // A copy, which the caller can go through without the lock while others change the list.
    return shelf.items;
}

std::string shelf_json(const std::vector<ShelfItem>& items) {
    // The ordered type writes keys as they are inserted; the plain json type would sort them by
    // name.
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const ShelfItem& item : items) {
        nlohmann::ordered_json object;
        object["id"] = item.id;
        object["name"] = item.name;
        object["path"] = item.path;
        object["size"] = item.size;
        object["is_image"] = item.is_image;
        object["is_video"] = item.is_video;
        array.push_back(std::move(object));
    }
    // Bytes that are not UTF-8 cannot stand in JSON text: they are written as
    // U+FFFD rather than failing the whole save.
    return array.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<std::vector<ShelfItem>> parse_shelf_json(std::string_view text) {
    // Size and depth are checked on the raw text, before a document is built from it.
    if (text.size() > kMaxShelfFileBytes || !json_nesting_at_most(text, kMaxShelfNesting)) return std::nullopt;
    // nlohmann keeps the last of two equal keys silently; a shelf record
    // with a repeated key is refused, so the keys are watched while parsing.
    std::vector<std::set<std::string>> open_objects;
    // The top set in open_objects belongs to the innermost open object. "id" in two neighbouring
    // records is therefore fine, while "id" twice in one record sets this flag.
    bool repeated_key = false;
    auto watch = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        switch (event) {
            case nlohmann::json::parse_event_t::object_start: open_objects.emplace_back(); break;
            case nlohmann::json::parse_event_t::object_end:
                if (!open_objects.empty()) open_objects.pop_back();
                break;
            case nlohmann::json::parse_event_t::key:
                if (!open_objects.empty() && !open_objects.back().insert(parsed.get<std::string>()).second)
                    repeated_key = true;
                break;
            default: break;
        }
        // True keeps the value just parsed; false would drop it from the document.
        return true;
    };
    nlohmann::json document = nlohmann::json::parse(text, watch, /*allow_exceptions=*/false);
    // With exceptions off, malformed text comes back as a discarded value. An empty array is a
    // valid, empty shelf.
    if (document.is_discarded() || repeated_key || !document.is_array()) return std::nullopt;
    std::vector<ShelfItem> items;
    items.reserve(document.size());
    for (const auto& element : document) {
        auto item = item_from_json(element);
        // One bad record refuses the whole list. The caller then sets the file aside, whereas
        // skipping the record would lose it at the next save.
        if (!item) return std::nullopt;
        items.push_back(std::move(*item));
    }
    return items;
}

namespace {

// A file in the shelf's place that was refused at the start: the first save
// moves it aside to native-shelf.json.bak rather than write over it.
std::mutex refused_mutex;
std::optional<fs::path> refused_file;  // guarded by refused_mutex

void refused_at_start(const fs::path& path) {
    std::lock_guard lock(refused_mutex);
    refused_file = path;
}

// Moves a refused file aside before the first write over it; false when it
// could not be kept (then nothing may be written in its place).
bool keep_refused_file(const fs::path& path) {
    std::lock_guard lock(refused_mutex);
    // True for every save when nothing was refused, since an empty optional equals no path.
    if (refused_file != path) return true;
    fs::path backup = path;
    backup += ".bak";
    std::error_code ec;
    // Renamed, not copied: a FIFO or a huge file is kept as it is, unread.
    fs::rename(path, backup, ec);
    // A refused file that has since disappeared leaves nothing to keep, so the save may go on.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        log_error("[Shelf] Could not keep " + path.string() + " as " + backup.string() + ": " + ec.message() +
                  "; the shelf is not saved");
        return false;
    }
    if (!ec) log_error("[Shelf] The file the shelf could not read is kept as " + backup.string());
    // Cleared only once the file is out of the way: after a failed rename the next save tries
    // again, and later saves do not move the shelf's own new file.
    refused_file.reset();
    return true;
}

}  // namespace

std::vector<ShelfItem> read_shelf_file() {
    // Read before any window exists: a FIFO or a huge file in its place
    // must neither hang the start nor take the memory of the machine.
    const fs::path path = shelf_file_path();
    FileRead file = read_regular_file(path, kMaxShelfFileBytes);
    // No file yet is the normal first start: nothing is logged and nothing needs keeping.
    if (file.status == FileRead::Status::Missing) return {};
    if (!file.ok()) {
        log_error("[Shelf] native-shelf.json " + file.problem + "; the shelf starts empty");
        refused_at_start(path);
        return {};
    }
    auto items = parse_shelf_json(file.bytes);
    if (!items) {
        log_error("[Shelf] native-shelf.json is not a shelf list; the shelf starts empty");
        refused_at_start(path);
        return {};
    }
    if (items->size() > kMaxShelfItems) {
        log_error("[Shelf] native-shelf.json holds " + std::to_string(items->size()) + " files; the shelf keeps the newest " +
                  std::to_string(kMaxShelfItems));
        // The newest items stand at the front, so cutting the end drops the oldest. The file on
        // disk keeps its extra entries until the next save.
        items->resize(kMaxShelfItems);
    }
    return std::move(*items);
}

// Three steps, each depending on the one before: a refused file is moved aside, the folder is
// made, and the file is replaced. If the first fails, nothing is written and the reason has
// already been logged.
bool save_shelf(const std::vector<ShelfItem>& items) {
    const fs::path file_path = shelf_file_path();
    if (!keep_refused_file(file_path)) return false;
    WriteResult written = file_path.has_parent_path() ? ensure_folder(file_path.parent_path()) : WriteResult{};
    if (written) written = write_file_atomically(file_path, shelf_json(items));
    if (!written) log_error("[Shelf] Failed to write " + file_path.string() + ": " + written.reason());
    return static_cast<bool>(written);
}

bool open_shelf_file(const std::string& raw_path) {
    const std::string path = strip_dialog_quotes(raw_path);
    if (path.empty()) return false;
    std::error_code ec;
    // A relative path is resolved against the current folder, because a file URL needs a full
    // path.
    const fs::path absolute = fs::absolute(path, ec);
    if (ec || !fs::exists(absolute, ec)) return false;
    auto opener = platform::current().opener;
    if (!opener) return false;
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(absolute.string()));
    return opener->open_url(url.toString(QUrl::FullyEncoded).toStdString());
}

// Quotes are stripped here, so callers may pass the path as they received it. Without an opener on
// this platform the call does nothing.
void reveal_in_explorer(const std::string& path) {
    auto opener = platform::current().opener;
    if (opener) opener->reveal(strip_dialog_quotes(path));
}

}  // namespace lumox::services
