/*
 * Follows files dropped on the shelf from path to item, to the list in memory, to
 * native-shelf.json and back. shelf_items_from_paths makes the items, add_files_to_shelf puts them
 * at the front of a ShelfList, cuts it to a limit and saves it, and read_shelf_file loads the file
 * as at start-up. shelf_json and parse_shelf_json are the text side of the same trip. Tests that
 * touch the disk make a FakePlatform first, because it moves the config folder into a temporary
 * one; a fresh one for each case keeps files from leaking. Many paths do not exist, which is fine:
 * a missing file still becomes an item.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/fake_platform.h"
#include "services/shelf.h"
#include "settings/store.h"

namespace {
namespace fs = std::filesystem;
using lumox::services::add_files_to_shelf;
using lumox::services::parse_shelf_json;
using lumox::services::ShelfItem;
using lumox::services::ShelfList;
using lumox::services::shelf_items_from_paths;
using lumox::services::shelf_json;
using lumox::test::FakePlatform;
using lumox::test::read_file;
using lumox::test::write_file;

// Keeps the order of the items, so comparing its result checks the sequence as well as the
// content.
std::vector<std::string> paths_of(const std::vector<ShelfItem>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.path);
    return out;
}

TEST(Shelf, ItemsFromDroppedPaths) {
    struct Case {
        std::string dropped, path, name;
        bool image, video;
    };
    // A path that starts with a quote loses every quote at both ends: two in front and one behind
    // in the say "hi" case. One that starts with a slash is left alone, so "a b.png" with its
    // quotes ends in png" and is no image. The flags follow the last extension in any letter case:
    // clip.mkv.txt is no video, and ..png is an image because its last dot does not lead the name.
    // A path without a usable last part is named File.
    const std::vector<Case> cases = {
        {"\"/home/u/a b.png\"", "/home/u/a b.png", "a b.png", true, false},
        {"/music/Song.MP4", "/music/Song.MP4", "Song.MP4", false, true},
        {"/x/.png", "/x/.png", ".png", false, false},  // the only dot leads: no extension
        {"/x/..png", "/x/..png", "..png", true, false},
        {"/p/photo.JPeG", "/p/photo.JPeG", "photo.JPeG", true, false},
        {"/p/ÉTÉ.WEBP", "/p/ÉTÉ.WEBP", "ÉTÉ.WEBP", true, false},
        {"/p/archive.tar.gz", "/p/archive.tar.gz", "archive.tar.gz", false, false},
        {"/p/clip.mkv.txt", "/p/clip.mkv.txt", "clip.mkv.txt", false, false},
        {"/p/readme", "/p/readme", "readme", false, false},
        {"/p/folder/", "/p/folder/", "folder", false, false},
        {"/p/./movie.webm", "/p/./movie.webm", "movie.webm", false, true},
        {"/", "/", "File", false, false},
        {"/p/..", "/p/..", "File", false, false},
        {"/p/\xff\xfe.png", "/p/\xff\xfe.png", "File", false, false},  // not UTF-8: "File", no flags
        {"\"\"/p/say \"hi\".svg\"", "/p/say \"hi\".svg", "say \"hi\".svg", true, false},
        // From a file URI: absolute, and taken as it is, whatever quotes its
        // name has at either end.
        {"/home/u/report\"", "/home/u/report\"", "report\"", false, false},
        {"/home/u/\"report\".png", "/home/u/\"report\".png", "\"report\".png", true, false},
        {"/home/u/\"a b.png\"", "/home/u/\"a b.png\"", "\"a b.png\"", false, false},
        {"/\"", "/\"", "\"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped);
        auto items = shelf_items_from_paths({c.dropped});
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].path, c.path);
        EXPECT_EQ(items[0].name, c.name);
        EXPECT_EQ(items[0].id, "file://" + c.path);
        EXPECT_EQ(items[0].is_image, c.image);
        EXPECT_EQ(items[0].is_video, c.video);
    }
    // Nothing is left of these once the quotes are gone, so no item is made.
    EXPECT_TRUE(shelf_items_from_paths({"", "\"", "\"\"\"\""}).empty());
}

TEST(Shelf, SizeIsReadWhenTheItemIsMade) {
    FakePlatform fx;
    write_file(fx.tmp / "five.txt", "12345");
    // One item per path, in the order given, so the missing file can be checked by its index.
    auto items = shelf_items_from_paths({(fx.tmp / "five.txt").string(), (fx.tmp / "missing.txt").string()});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].size, 5u);
    EXPECT_EQ(items[1].size, 0u);  // a path that does not exist still becomes an item
}

TEST(Shelf, AddPutsNewFilesFirstAndDropsRepeats) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> drops;
        std::uint32_t limit;
        std::vector<std::string> expect;
    };
    // Every inner list is one drop. In the repeat case /a, /b, /a in a single drop keeps the first
    // /a, while /a dropped again later moves ahead of /b. With limit 3 the five new files go in
    // front of the two old ones, and the cut from the back leaves /1, /2 and /3.
    const std::vector<Case> cases = {
        {"newest first", {{"/a"}, {"/b"}, {"/c"}}, 10, {"/c", "/b", "/a"}},
        {"one drop keeps drop order", {{"/a", "/b", "/c"}}, 10, {"/a", "/b", "/c"}},
        {"dropped again moves to the front", {{"/a"}, {"/b"}, {"/a"}}, 10, {"/a", "/b"}},
        {"repeat within one drop: first stays", {{"/a", "/b", "/a"}}, 10, {"/a", "/b"}},
        {"quotes do not make another path", {{"/a"}, {"\"/a\""}}, 10, {"/a"}},
        {"paths compare exactly: letter case differs", {{"/Docs/A.txt"}, {"/docs/a.txt"}}, 10,
         {"/docs/a.txt", "/Docs/A.txt"}},
        {"limit 0 behaves as 1", {{"/a"}, {"/b"}}, 0, {"/b"}},
        {"limit 3, five at once: first three of the drop", {{"/old1", "/old2"}, {"/1", "/2", "/3", "/4", "/5"}},
         3, {"/1", "/2", "/3"}},
        {"only quotes adds nothing", {{"/a"}, {"\"\""}}, 10, {"/a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The platform comes before the shelf and anew for each case, as every add saves to its
        // config folder.
        FakePlatform fx;
        ShelfList shelf;
        for (const auto& drop : c.drops) add_files_to_shelf(shelf, drop, c.limit);
        EXPECT_EQ(paths_of(lumox::services::shelf_items(shelf)), c.expect);
        // What is in memory is what is on disk.
        EXPECT_EQ(lumox::services::read_shelf_file(), lumox::services::shelf_items(shelf));
    }
}

TEST(Shelf, LimitComesFromTheCurrentSettings) {
    FakePlatform fx;
    // Settings are cached across tests, so the cache is emptied here to have the file below read,
    // and again after the add so that a limit of 2 does not reach later tests.
    lumox::settings::reset_settings_caches();
    write_file(fx.tmp / "config/LumoxVedudo/settings.json", R"({"drop": {"keep_max": 2}})");
    ShelfList shelf;
    // Called without a limit, which is then taken from keep_max: of three files the first two
    // stay.
    lumox::services::add_files_to_shelf(shelf, {"/1", "/2", "/3"});
    lumox::settings::reset_settings_caches();
    EXPECT_EQ(paths_of(lumox::services::shelf_items(shelf)), (std::vector<std::string>{"/1", "/2"}));
}

TEST(Shelf, DroppedAgainTakesTheFreshSize) {
    FakePlatform fx;
    const fs::path file = fx.tmp / "grow.txt";
    write_file(file, "1");
    ShelfList shelf;
    add_files_to_shelf(shelf, {file.string(), "/other"}, 10);
    write_file(file, "1234");
    // The item is made anew with size 4 and takes the place of the one with size 1; /other keeps
    // its place behind it.
    add_files_to_shelf(shelf, {file.string()}, 10);
    auto items = lumox::services::shelf_items(shelf);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].path, file.string());
    EXPECT_EQ(items[0].size, 4u);
}

TEST(Shelf, LoweredLimitTrimsAtTheNextAdd) {
    FakePlatform fx;
    ShelfList shelf;
    // Four files under a limit of 10. The removal below matches no id and leaves all four, and
    // only the add with limit 2 cuts the list, to the new /5 and the newest old file, /1.
    add_files_to_shelf(shelf, {"/1", "/2", "/3", "/4"}, 10);
    lumox::services::remove_from_shelf(shelf, "file:///nothing");  // other changes do not trim
    EXPECT_EQ(lumox::services::shelf_items(shelf).size(), 4u);
    add_files_to_shelf(shelf, {"/5"}, 2);
    EXPECT_EQ(paths_of(lumox::services::shelf_items(shelf)), (std::vector<std::string>{"/5", "/1"}));
}

TEST(Shelf, RemoveComparesIdsByteForByteAndAlwaysSaves) {
    FakePlatform fx;
    ShelfList shelf;
    add_files_to_shelf(shelf, {"/a/X.txt", "/b", "/a/X.txt2"}, 10);
    const fs::path file = lumox::services::shelf_file_path();
    // The file is deleted so that finding it again proves that a removal without a match still
    // saved.
    fs::remove(file);
    lumox::services::remove_from_shelf(shelf, "file:///a/x.txt");
    lumox::services::remove_from_shelf(shelf, "/a/X.txt");  // a path is not an id
    EXPECT_EQ(lumox::services::shelf_items(shelf).size(), 3u);
    EXPECT_TRUE(fs::exists(file)) << "saved although nothing was removed";
    // Only the whole id matches: /a/X.txt2 begins with the same text and stays.
    lumox::services::remove_from_shelf(shelf, "file:///a/X.txt");
    EXPECT_EQ(paths_of(lumox::services::shelf_items(shelf)), (std::vector<std::string>{"/b", "/a/X.txt2"}));
    EXPECT_EQ(paths_of(lumox::services::read_shelf_file()), (std::vector<std::string>{"/b", "/a/X.txt2"}));
}

TEST(Shelf, ClearWritesAnEmptyArray) {
    FakePlatform fx;
    ShelfList shelf;
    add_files_to_shelf(shelf, {"/a", "/b"}, 10);
    lumox::services::clear_shelf(shelf);
    EXPECT_TRUE(lumox::services::shelf_items(shelf).empty());
    // Clearing writes an empty list and does not delete the file, so the next start reads a valid,
    // empty shelf.
    EXPECT_EQ(read_file(lumox::services::shelf_file_path()), "[]");
    EXPECT_TRUE(lumox::services::read_shelf_file().empty());
}

// What start-up makes of the file in place of native-shelf.json: never a
// hang (a FIFO), never the machine's memory (megabytes of "["), and a line
// on standard error that says what was wrong.
TEST(Shelf, StartUpReadsOnlyAModestRegularFile) {
    // make puts something at the path of the shelf file, or nothing at all. An empty error means
    // that the read must print nothing, as for a missing file, which is the normal first start.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string error;  // the line printed, without its end
        std::size_t items;
    };
    const std::string kLine = "[Shelf] native-shelf.json ";
    // The two sizes reach different checks: 10 MB is over the 4 MiB limit and is refused for its
    // size, while 3 MB is under it and has to be refused by the parser. The last case is
    // well-formed, 21 brackets opened and 21 closed, and is still not a shelf list.
    const std::vector<Case> cases = {
        {"missing", [](const fs::path&) {}, "", 0},
        {"a shelf", [](const fs::path& f) { write_file(f, shelf_json(shelf_items_from_paths({"/a", "/b"}))); }, "", 2},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         kLine + "is not a regular file; the shelf starts empty", 0},
        {"a folder", [](const fs::path& f) { fs::create_directories(f); },
         kLine + "is a directory; the shelf starts empty", 0},
        {"10 MB of [", [](const fs::path& f) { write_file(f, std::string(10 << 20, '[')); },
         kLine + "is larger than 4 MiB; the shelf starts empty", 0},
        {"3 MB of [", [](const fs::path& f) { write_file(f, std::string(3 << 20, '[')); },
         kLine + "is not a shelf list; the shelf starts empty", 0},
        {"an item nested deep", [](const fs::path& f) { write_file(f, "[" + std::string(20, '[') + std::string(21, ']')); },
         kLine + "is not a shelf list; the shelf starts empty", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform fx;
        const fs::path file = lumox::services::shelf_file_path();
        // The folder has to be there first, since mkfifo does not create it.
        fs::create_directories(file.parent_path());
        c.make(file);
        ::testing::internal::CaptureStderr();
        const auto items = lumox::services::read_shelf_file();
        const std::string err = ::testing::internal::GetCapturedStderr();
        // The whole output is compared, so a second line or a changed wording fails as well.
        EXPECT_EQ(err, c.error.empty() ? "" : c.error + "\n");
        EXPECT_EQ(items.size(), c.items);
    }
}

// A file the start refused is the user's, whatever it holds: the first save
// keeps it as native-shelf.json.bak before writing the new list.
TEST(Shelf, ARefusedFileIsKeptBeforeTheFirstSave) {
    // Three different reasons to refuse: wrong content, not a regular file, and too large.
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> cases = {
        {"not a shelf", [](const fs::path& f) { write_file(f, "{\"not\": \"a shelf\"}"); }},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"10 MB", [](const fs::path& f) { write_file(f, std::string(10 << 20, '[')); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        FakePlatform fx;
        const fs::path file = lumox::services::shelf_file_path();
        // The suffix is appended to the whole name, giving native-shelf.json.bak;
        // replace_extension would have dropped .json.
        fs::path backup = file;
        backup += ".bak";
        fs::create_directories(file.parent_path());
        make(file);
        struct stat before {};
        // The inode is noted before anything is read, to recognise the same file later under its
        // new name.
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        ::testing::internal::CaptureStderr();
        // The read comes before the save, as at start-up: this is where the file is refused.
        EXPECT_TRUE(lumox::services::read_shelf_file().empty());
        ASSERT_TRUE(lumox::services::save_shelf(shelf_items_from_paths({"/new"})));
        const std::string err = ::testing::internal::GetCapturedStderr();
        struct stat kept {};
        ASSERT_EQ(::stat(backup.c_str(), &kept), 0);
        // An equal inode means the file was renamed and not copied, which also works for a FIFO,
        // where a copy would have to read it.
        EXPECT_EQ(kept.st_ino, before.st_ino);  // the very file, unread
        EXPECT_EQ(paths_of(*parse_shelf_json(read_file(file))), std::vector<std::string>{"/new"});
        EXPECT_NE(err.find("kept as " + backup.string()), std::string::npos) << err;
        // Later saves write over the shelf's own file, and keep the copy.
        ASSERT_TRUE(lumox::services::save_shelf(shelf_items_from_paths({"/newer"})));
        // Had the second save made a backup too, the list with /new would now stand in place of
        // the user's file and the inode would differ.
        ASSERT_EQ(::stat(backup.c_str(), &kept), 0);
        EXPECT_EQ(kept.st_ino, before.st_ino);
    }
}

TEST(Shelf, ReaderRefusesTooMuchNesting) {
    // The object is left open on purpose: each check adds an x key with its own nesting and then
    // closes it.
    const std::string item = R"({"id":"file:///a","name":"a","path":"/a","size":1,"is_image":false,"is_video":false)";
    // The list and the object are two levels, so 14 more brackets make 16, which is accepted, and
    // 15 make 17, which is refused.
    EXPECT_TRUE(parse_shelf_json("[" + item + R"(,"x":)" + std::string(14, '[') + std::string(14, ']') + "}]"));
    EXPECT_FALSE(parse_shelf_json("[" + item + R"(,"x":)" + std::string(15, '[') + std::string(15, ']') + "}]"));
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(parse_shelf_json("[" + item + R"(,"x":")" + std::string(100, '[') + R"(\"["}])"));
}

TEST(Shelf, FileBytes) {
    // Chosen for the writer's edge cases: letters outside ASCII, a size that does not fit in 32
    // bits, and a name with a backslash, quotes, a tab and a control character.
    const std::vector<ShelfItem> items = {
        {"file:///home/u/Ünï cödé.png", "Ünï cödé.png", "/home/u/Ünï cödé.png", 1234567890123ull, true, false},
        {"file:///a\\b \"q\"\t\x01.mp4", "a\\b \"q\"\t\x01.mp4", "/a\\b \"q\"\t\x01.mp4", 0, false, true},
    };
    EXPECT_EQ(shelf_json(items),
              "[\n"
              "  {\n"
              "    \"id\": \"file:///home/u/Ünï cödé.png\",\n"
              "    \"name\": \"Ünï cödé.png\",\n"
              "    \"path\": \"/home/u/Ünï cödé.png\",\n"
              "    \"size\": 1234567890123,\n"
              "    \"is_image\": true,\n"
              "    \"is_video\": false\n"
              "  },\n"
              "  {\n"
              "    \"id\": \"file:///a\\\\b \\\"q\\\"\\t\\u0001.mp4\",\n"
              "    \"name\": \"a\\\\b \\\"q\\\"\\t\\u0001.mp4\",\n"
              "    \"path\": \"/a\\\\b \\\"q\\\"\\t\\u0001.mp4\",\n"
              "    \"size\": 0,\n"
              "    \"is_image\": false,\n"
              "    \"is_video\": true\n"
              "  }\n"
              "]");
    EXPECT_EQ(shelf_json({}), "[]");
    // Reading the text back gives equal items, so the escapes are undone without loss.
    EXPECT_EQ(parse_shelf_json(shelf_json(items)), items);
}

TEST(Shelf, SaveWritesThroughATemporaryFileIntoAPrivateFolder) {
    FakePlatform fx;
    const std::vector<ShelfItem> items = shelf_items_from_paths({"/a.png"});
    ASSERT_TRUE(lumox::services::save_shelf(items));
    const fs::path file = lumox::services::shelf_file_path();
    EXPECT_EQ(file, fx.tmp / "config" / "LumoxVedudo" / "native-shelf.json");
    EXPECT_EQ(read_file(file), shelf_json(items));
    // Lists all that is in the folder after the save; a temporary file that was not renamed or
    // removed would show up as a second entry.
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(file.parent_path())) entries.push_back(e.path());
    EXPECT_EQ(entries, std::vector<fs::path>{file}) << "no temporary file is left behind";
    struct stat st {};
    ASSERT_EQ(::stat(file.parent_path().c_str(), &st), 0);
    // The mask removes the file type bits, leaving the permissions: access for the owner and
    // nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A folder that cannot be made (a file stands in its place) is no crash.
    fs::remove_all(fx.tmp / "config");
    // The whole config folder is replaced by a plain file, so the shelf's folder cannot be created
    // below it and the save has to return false.
    write_file(fx.tmp / "config", "not a folder");
    EXPECT_FALSE(lumox::services::save_shelf(items));
}

// A write that fails says where and why, as the settings writer does.
TEST(Shelf, AFailedWriteSaysWhy) {
    // Each block makes a different step fail: with a file in place of config the folder cannot be
    // made, and with a folder in place of native-shelf.json the new file cannot take its name. The
    // reasons are the system's own error texts.
    const struct {
        const char* name;
        std::function<void(const fs::path& config)> block;
        const char* reason;
    } cases[] = {
        {"a file where the folder goes", [](const fs::path& config) { write_file(config, "not a folder"); },
         "Not a directory"},
        {"a folder where the file goes",
         [](const fs::path& config) { fs::create_directories(config / "LumoxVedudo" / "native-shelf.json" / "x"); },
         "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform fx;
        c.block(fx.tmp / "config");
        // The shelf is made after the path is blocked, so its very first save is the one that
        // fails.
        ShelfList shelf;
        ::testing::internal::CaptureStderr();
        add_files_to_shelf(shelf, {"/a.png"}, 10);
        const std::string err = ::testing::internal::GetCapturedStderr();
        // Exactly one line is expected, with the full path of the shelf file and the system's
        // reason.
        EXPECT_EQ(err, "[Shelf] Failed to write " + lumox::services::shelf_file_path().string() + ": " + c.reason + "\n");
        EXPECT_EQ(paths_of(lumox::services::shelf_items(shelf)), std::vector<std::string>{"/a.png"})
            << "the shelf keeps the file for this run";
    }
}

TEST(Shelf, ReadingTheFile) {
    const std::string item = R"({"id":"file:///a","name":"a","path":"/a","size":3,"is_image":false,"is_video":false})";
    struct Case {
        const char* what;
        std::string text;
        // An empty list and a refused text differ here: [] gives 0 items, a text that is no shelf
        // gives no value at all.
        std::optional<std::size_t> count;  // nothing: not a shelf
    };
    // An item may be an object with all six keys or an array of exactly six values in the order
    // id, name, path, size, is_image, is_video. Unknown keys are skipped, but a missing or
    // repeated one is refused. Types are strict: -1, 1.5 and "1" are no sizes, and 1 is no flag.
    // One bad element refuses the whole text, so a list is never loaded in part.
    const std::vector<Case> cases = {
        {"empty array", "[]", 0},
        {"one object", "[" + item + "]", 1},
        {"white space around", " \n[" + item + "]\n ", 1},
        {"unknown keys are ignored", R"([{"id":"i","name":"n","path":"/p","size":0,"is_image":true,"is_video":false,"extra":[1]}])", 1},
        {"array form", R"([["file:///a","a","/a",3,false,false]])", 1},
        {"array form, too short", R"([["file:///a","a","/a",3,false]])", std::nullopt},
        {"array form, too long", R"([["file:///a","a","/a",3,false,false,1]])", std::nullopt},
        {"missing key", R"([{"id":"i","name":"n","path":"/p","size":0,"is_image":true}])", std::nullopt},
        {"repeated key", R"([{"id":"i","id":"j","name":"n","path":"/p","size":0,"is_image":true,"is_video":false}])", std::nullopt},
        {"negative size", R"([{"id":"i","name":"n","path":"/p","size":-1,"is_image":true,"is_video":false}])", std::nullopt},
        {"fractional size", R"([{"id":"i","name":"n","path":"/p","size":1.5,"is_image":true,"is_video":false}])", std::nullopt},
        {"size as text", R"([{"id":"i","name":"n","path":"/p","size":"1","is_image":true,"is_video":false}])", std::nullopt},
        {"flag as number", R"([{"id":"i","name":"n","path":"/p","size":1,"is_image":1,"is_video":false}])", std::nullopt},
        {"one bad element spoils all", "[" + item + ",{}]", std::nullopt},
        {"not an array", item, std::nullopt},
        {"trailing text", "[]x", std::nullopt},
        {"not JSON", "shelf", std::nullopt},
        {"empty file", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto items = parse_shelf_json(c.text);
        // Asserted, not just expected, because the size is read through the optional right after
        // it.
        ASSERT_EQ(items.has_value(), c.count.has_value());
        if (c.count) {
            EXPECT_EQ(items->size(), *c.count);
        }
    }
    auto items = parse_shelf_json("[" + item + "]");
    ASSERT_TRUE(items);
    // Checks the values as well, since the table above only counts items.
    EXPECT_EQ((*items)[0], (ShelfItem{"file:///a", "a", "/a", 3, false, false}));
}

// Every file on the shelf is a card in the island: a hand-edited file or a
// limit far beyond the settings window's 30 must not build thousands.
TEST(Shelf, NoMoreThanTheCapWhateverTheFileOrTheLimitSays) {
    const std::size_t cap = lumox::services::kMaxShelfItems;
    std::vector<std::string> many;
    // Fifty paths more than the cap, numbered so that the first and last survivors show which end
    // was cut.
    for (std::size_t i = 0; i < cap + 50; ++i) many.push_back("/f" + std::to_string(i));
    {
        FakePlatform fx;
        ShelfList shelf;
        // The limit asked for is far above the cap, so the cap alone decides what stays.
        add_files_to_shelf(shelf, many, 100000);
        const auto kept = paths_of(lumox::services::shelf_items(shelf));
        ASSERT_EQ(kept.size(), cap);
        EXPECT_EQ(kept.front(), "/f0");
        // Counting starts at 0, so with cap items kept the last is cap - 1: the cut takes the end
        // of the drop.
        EXPECT_EQ(kept.back(), "/f" + std::to_string(cap - 1));
    }
    {
        FakePlatform fx;
        // The file is written directly, past the cut that adding makes, as a hand edit would do
        // it.
        write_file(lumox::services::shelf_file_path(), shelf_json(shelf_items_from_paths(many)));
        const auto read = paths_of(lumox::services::read_shelf_file());
        ASSERT_EQ(read.size(), cap) << "the newest first, the rest left";
        EXPECT_EQ(read.front(), "/f0");
        EXPECT_EQ(read.back(), "/f" + std::to_string(cap - 1));
    }
}

TEST(Shelf, StartUpReadGivesAnEmptyShelfForAMissingOrBadFile) {
    FakePlatform fx;
    EXPECT_TRUE(lumox::services::read_shelf_file().empty());
    // Valid JSON, but an object at the top where a list belongs: it is treated like a missing file
    // and gives an empty shelf.
    write_file(lumox::services::shelf_file_path(), "{\"not\": \"a shelf\"}");
    EXPECT_TRUE(lumox::services::read_shelf_file().empty());
}

TEST(Shelf, ConcurrentAddsLeaveOneCompleteFile) {
    FakePlatform fx;
    ShelfList shelf;
    // The tag keeps the two threads' paths apart, /a0 to /a49 and /b0 to /b49. Nothing is a repeat
    // and the limit of 1000 is not reached, so all 100 must be there at the end; a change lost
    // between the threads would show as a smaller count.
    auto adder = [&](char tag) {
        for (int i = 0; i < 50; ++i) add_files_to_shelf(shelf, {std::string("/") + tag + std::to_string(i)}, 1000);
    };
    std::thread a(adder, 'a'), b(adder, 'b');
    a.join();
    b.join();
    EXPECT_EQ(lumox::services::shelf_items(shelf).size(), 100u);
    // Equal order too: the last save must have written the final list, not an earlier state that
    // reached the disk late.
    EXPECT_EQ(lumox::services::read_shelf_file(), lumox::services::shelf_items(shelf));
}

TEST(Shelf, OpenOnlyExistingLocalFilesAsFileUrls) {
    FakePlatform fx;
    // A name with a space, # and ?. Left as they are in a URL, # would start a fragment and ? a
    // query, so the file would not be found; they must become %20, %23 and %3F.
    const fs::path file = fx.tmp / "a #1?.txt";
    write_file(file, "x");
    const std::string url = "file://" + fx.tmp.path().string() + "/a%20%231%3F.txt";
    struct Case {
        std::string path;
        bool opened;
    };
    // Quotes around an existing path are dropped first. A missing file, a web address and an empty
    // path must not reach the opener at all.
    const std::vector<Case> cases = {
        {file.string(), true},
        {"\"" + file.string() + "\"", true},
        {(fx.tmp / "missing.txt").string(), false},
        {"https://example.com/x", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The opener is set to succeed, so a false result in this loop comes from the check of the
        // path and not from a failed start.
        fx.opener->open_result = true;
        // The opener's list grows over all cases, so each one is judged by what it added.
        auto before = fx.opener->opened().size();
        EXPECT_EQ(lumox::services::open_shelf_file(c.path), c.opened);
        auto opened = fx.opener->opened();
        ASSERT_EQ(opened.size(), before + (c.opened ? 1 : 0));
        if (c.opened) {
            EXPECT_EQ(opened.back(), url);
        }
    }
    // Now the file is fine but the start fails, and that must be told to the caller too.
    fx.opener->open_result = false;
    EXPECT_FALSE(lumox::services::open_shelf_file(file.string())) << "a failed start is reported";
}

TEST(Shelf, RevealHandsTheBarePathToTheFileManager) {
    FakePlatform fx;
    lumox::services::reveal_in_explorer("\"/home/u/a b.txt\"");
    // The quotes are gone and the space is kept: unlike opening, revealing passes a plain path and
    // not a URL. The file does not exist here, so revealing does not depend on that.
    EXPECT_EQ(fx.opener->revealed(), std::vector<fs::path>{"/home/u/a b.txt"});
}

}  // namespace
