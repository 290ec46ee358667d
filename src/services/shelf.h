#pragma once
// The file shelf: a short, persistent list of files dropped onto the island,
// newest first, kept in native-shelf.json beside settings.json and capped at
// the drop section's keep_max.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumox::services {

// One file on the shelf; the field names are the keys of native-shelf.json.
struct ShelfItem {
    std::string id;    // "file://" + path
    std::string name;  // final component of path, or "File"
    std::string path;  // as dropped (a dialog's surrounding double quotes removed)
    std::uint64_t size = 0;
    bool is_image = false;
    bool is_video = false;
    bool operator==(const ShelfItem&) const = default;
};

// The shared shelf list, guarded by its own mutex (never held together with
// the services lock). Adding, removing and clearing hold it across the file
// write, so two saves never interleave.
struct ShelfList {
    std::mutex mutex;
    std::vector<ShelfItem> items;
};

// <config root>/LumoxVedudo/native-shelf.json, or LumoxVedudo/native-shelf.json
// below the current folder when there is no config root. Creates nothing.
std::filesystem::path shelf_file_path();

// One item per path, in order; a dialog's surrounding double quotes removed
// (strip_dialog_quotes), paths that are then empty skipped. A path that does
// not exist still gives an item.
std::vector<ShelfItem> shelf_items_from_paths(const std::vector<std::string>& paths);

// The most files the shelf ever holds, whatever keep_max or the file says:
// each is a card built in the island (the settings window offers up to 30).
inline constexpr std::size_t kMaxShelfItems = 100;

// Puts items for the paths in front, drops repeats of a path (the first
// occurrence wins; paths compare as this file system does: exactly), keeps at
// most max(limit, 1) items (and no more than kMaxShelfItems) and saves.
void add_files_to_shelf(ShelfList& shelf, const std::vector<std::string>& paths, std::uint32_t limit);
// The same with the limit of the current settings (drop.keep_max), read at
// every add.
void add_files_to_shelf(ShelfList& shelf, const std::vector<std::string>& paths);
// Removes every item whose id equals the id byte for byte, then saves (also
// when nothing was removed).
void remove_from_shelf(ShelfList& shelf, const std::string& id);
// Empties the shelf and saves the empty list.
void clear_shelf(ShelfList& shelf);
// A copy of the list, taken under the lock.
std::vector<ShelfItem> shelf_items(ShelfList& shelf);

// native-shelf.json's text: a pretty-printed array (two blanks per level),
// keys in field order, no line end after the closing bracket.
std::string shelf_json(const std::vector<ShelfItem>& items);
// Reads that text back: a JSON array whose elements are objects with all six
// keys (unknown keys ignored, a repeated key refused) or arrays of the six
// values in field order. Anything else gives nothing, and so does a text
// beyond kMaxShelfFileBytes or nesting deeper than kMaxShelfNesting.
std::optional<std::vector<ShelfItem>> parse_shelf_json(std::string_view text);
inline constexpr std::size_t kMaxShelfFileBytes = 4u * 1024u * 1024u;
inline constexpr int kMaxShelfNesting = 16;
// The shelf at start-up: the file's items, or an empty shelf when the file is
// missing, not a regular file, unreadable, too large or not a shelf (each but
// the first logged on standard error). A file refused so is moved aside to
// native-shelf.json.bak by the first save, before the new list is written.
// Of a file with more than kMaxShelfItems files the newest are kept (said on
// standard error); the file is shortened by the next save.
std::vector<ShelfItem> read_shelf_file();
// Writes the list to native-shelf.json (folder created, temporary file renamed
// over the old one). Callers hold the shelf lock. A failure is logged with
// the system's reason ("[Shelf] Failed to write <path>: <reason>") and the
// list stays as it is: the file catches up at the next save. Returns whether
// the file was written.
bool save_shelf(const std::vector<ShelfItem>& items);

// Opens a shelf file with its default application: only an existing local
// file, and only as a file:// address. Returns whether it was handed over.
bool open_shelf_file(const std::string& path);
// Shows the file manager with the file selected. Returns at once.
void reveal_in_explorer(const std::string& path);

// A path as a file dialog hands it over, wrapped in double quotes, loses
// every leading and trailing double quote. Any other path is left exactly as
// it is: a path from a file URI (every drop) is absolute, so it starts with
// "/", and a file's name may well start or end with a double quote.
std::string strip_dialog_quotes(const std::string& path);

}  // namespace lumox::services
