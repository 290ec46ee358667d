// Writes: the bytes of the file, what survives, the caches afterwards, and
// the file staying whole when the writer dies.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "settings/clock_instances.h"
#include "settings/json_print.h"
#include "settings/reader.h"
#include "settings/store.h"
#include "settings/writer.h"
#include "settings_env.h"

namespace lumox::settings {
namespace {

namespace fs = std::filesystem;
using test::SettingsEnv;

class Writer : public SettingsEnv {
protected:
    // Runs a write with standard output captured; returns what it printed.
    template <class F>
    std::string quietly(F&& write) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // The callback must not start a capture of its own: gtest allows one capturer per stream
        // at a time. Standard error is captured too, but its text is dropped, so tests that check
        // it do their own capturing.
        write();
        ::testing::internal::GetCapturedStderr();
        return ::testing::internal::GetCapturedStdout();
    }
    std::vector<std::string> folder_entries() const {
        std::vector<std::string> names;
        // The directory iterator gives no fixed order, hence the sort before names are compared.
        for (auto& e : fs::directory_iterator(folder())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Writer, FirstWriteMakesTheFiveLineFile) {
    std::string out = quietly([] { patch_settings_json("hover", "enabled", false); });
    // Compared byte for byte: two-space indent, and no newline after the last brace.
    EXPECT_EQ(read_settings(), "{\n  \"hover\": {\n    \"enabled\": false\n  }\n}");
    // rfind with position 0 is a prefix test. The text after the prefix holds a duration, which
    // differs from run to run.
    EXPECT_EQ(out.rfind("[SETTINGS-LOG] patch_settings_json completed in ", 0), 0u) << out;
    EXPECT_EQ(out.back(), '\n');
    LumoxSettings expected;
    expected.hover.enabled = false;
    // Comparing whole records shows that the write left the other members at their defaults.
    EXPECT_EQ(load_settings(), expected);
    struct stat st{};
    ASSERT_EQ(::stat(folder().c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(folder_entries(), std::vector<std::string>{"settings.json"});  // no temporary file left
}

// A set-up of the user's own (dotfiles: the file or the whole folder linked
// from a repository) keeps its modes: only what Lumox makes is private
// (FirstWriteMakesTheFiveLineFile).
TEST_F(Writer, ModesOfWhatTheUserMadeAreKept) {
    struct Case {
        const char* name;
        bool folder_is_link;  // LumoxVedudo itself links to the repository
        bool file_is_link;    // settings.json links to a file in the repository
        unsigned file_mode;   // of the file written, after the write
        unsigned folder_mode; // of the folder that holds it, after the write
    };
    const Case cases[] = {
        {"file linked", false, true, 0644, 0755},
        {"folder linked", true, false, 0644, 0755},
        {"file in a folder the user made", false, false, 0644, 0755},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case puts a new file in place, so what the caches hold from the case before must go
        // first.
        reset_settings_caches();
        const fs::path repo = folder().parent_path() / (std::string("repo-") + c.name);
        fs::create_directories(repo);
        // Set explicitly, because the mode of a newly created folder depends on the umask of the
        // process.
        ASSERT_EQ(::chmod(repo.c_str(), 0755), 0);
        // After the "folder linked" case this path is a symbolic link. remove_all deletes the link
        // itself and does not follow it into the repository.
        fs::remove_all(folder());
        if (c.folder_is_link) {
            fs::create_directory_symlink(repo, folder());
            lumox::test::write_file(repo / "settings.json", "{}");
            ASSERT_EQ(::chmod((repo / "settings.json").c_str(), 0644), 0);
        } else {
            fs::create_directories(folder());
            ASSERT_EQ(::chmod(folder().c_str(), 0755), 0);
            if (c.file_is_link) {
                // The link is made before its target exists, which is allowed. The next line
                // creates the target through its repository path.
                fs::create_symlink(repo / "settings.json", file());
                lumox::test::write_file(repo / "settings.json", "{}");
                ASSERT_EQ(::chmod((repo / "settings.json").c_str(), 0644), 0);
            } else {
                write_settings("{}");
                ASSERT_EQ(::chmod(file().c_str(), 0644), 0);
            }
        }
        quietly([] { patch_settings_json("hover", "enabled", false); });
        // Either kind of link puts the real file in the repository. Without a link it is the plain
        // settings file.
        const fs::path written = c.file_is_link || c.folder_is_link ? repo / "settings.json" : file();
        EXPECT_NE(lumox::test::read_file(written).find("\"enabled\": false"), std::string::npos);
        struct stat st {};
        ASSERT_EQ(::stat(written.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.file_mode);
        // The parent of the real file is checked: the repository for both linked cases, the
        // settings folder for the third.
        ASSERT_EQ(::stat(written.parent_path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.folder_mode);
        // Renaming a new file onto the link would replace the link with a plain file and cut the
        // user off from the repository, even if the bytes were right.
        if (c.file_is_link) {
            EXPECT_TRUE(fs::is_symlink(file()));
        }
    }
}

struct BytesCase {
    const char* name;
    std::string before;  // file content; empty: no file
    // Run after the file is in place and loaded, so it can hold any of the edit functions with its
    // arguments.
    std::function<void()> write;
    std::string after;
};

class WrittenBytes : public Writer, public ::testing::WithParamInterface<BytesCase> {};

TEST_P(WrittenBytes, FileAfterOneWrite) {
    const BytesCase& c = GetParam();
    if (!c.before.empty()) write_settings(c.before);
    quietly([&] {
        // Loading first means the edit meets the same state as in a running program that has
        // already read its settings.
        load_settings();
        c.write();
    });
    EXPECT_EQ(read_settings(), c.after);
}

// Expected bytes show the printing rules. Members come out sorted, so zz, hover, extra becomes
// extra, hover, zz. An array section is turned into an object by position: in hover, [false,200]
// becomes enabled false and open_delay 200, and the edit then adds close_delay. A whole number
// such as 150 is printed without a fraction, while 1e2 from a file stays a float and becomes
// 100.0. NaN has no JSON form and becomes null.
INSTANTIATE_TEST_SUITE_P(
    Writes, WrittenBytes,
    ::testing::Values(
        BytesCase{"unknown_members_survive_in_byte_order",
                  R"({"zz":1,"hover":{"open_delay":200},"extra":[1,2]})",
                  [] { patch_settings_json("hover", "enabled", false); },
                  "{\n  \"extra\": [\n    1,\n    2\n  ],\n  \"hover\": {\n    \"enabled\": false,\n"
                  "    \"open_delay\": 200\n  },\n  \"zz\": 1\n}"},
        BytesCase{"whole_number_is_an_integer", "", [] { set_setting_number("hover", "open_delay", 150); },
                  "{\n  \"hover\": {\n    \"open_delay\": 150\n  }\n}"},
        BytesCase{"fraction_is_a_float", "", [] { set_setting_number("widgets", "opacity", 0.85); },
                  "{\n  \"widgets\": {\n    \"opacity\": 0.85\n  }\n}"},
        BytesCase{"not_finite_is_null", "", [] { set_setting_number("cal", "width", std::nan("")); },
                  "{\n  \"cal\": {\n    \"width\": null\n  }\n}"},
        BytesCase{"text_is_escaped", "", [] { set_setting_string("drop", "default_provider", "a\"b\nc"); },
                  "{\n  \"drop\": {\n    \"default_provider\": \"a\\\"b\\nc\"\n  }\n}"},
        BytesCase{"array_section_becomes_object_by_key", R"({"hover":[false,200]})",
                  [] { set_setting_number("hover", "close_delay", 800); },
                  "{\n  \"hover\": {\n    \"close_delay\": 800,\n    \"enabled\": false,\n    \"open_delay\": 200\n  }\n}"},
        BytesCase{"array_root_becomes_object", "[]", [] { patch_settings_json("tabs", "home", false); },
                  "{\n  \"tabs\": {\n    \"home\": false\n  }\n}"},
        BytesCase{"numbers_written_back_in_their_form", R"({"a":[1.50,1e2,7,-0,1E400]})",
                  [] { patch_settings_json("tabs", "home", false); },
                  // 1E400 does not parse: the document started empty.
                  "{\n  \"tabs\": {\n    \"home\": false\n  }\n}"},
        BytesCase{"numbers_kept", R"({"a":[1.50,1e2,7,-0]})", [] { patch_settings_json("tabs", "home", false); },
                  "{\n  \"a\": [\n    1.5,\n    100.0,\n    7,\n    -0.0\n  ],\n  \"tabs\": {\n    \"home\": false\n  }\n}"},
        BytesCase{"empty_root_object_and_null_value", "{}", [] { patch_settings_json("x", "y", nullptr); },
                  "{\n  \"x\": {\n    \"y\": null\n  }\n}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Writer, WrittenValuesReadBack) {
    quietly([] {
        set_setting_number("hover", "open_delay", 150);
        set_setting_string("appearance", "idle_custom_name", "quote \" and\nline");
        set_setting_number("widgets", "clock_count", 3);
    });
    // This read comes after three separate edits with no reset between, so it shows that the
    // record follows each edit without a restart.
    LumoxSettings s = load_settings();
    EXPECT_EQ(s.hover.open_delay, 150u);
    EXPECT_EQ(s.appearance.idle_custom_name, "quote \" and\nline");
    // The file holds the integer 3, and the record member still reads it as a number equal to 3.0.
    EXPECT_EQ(s.widgets.clock_count, 3.0);
    // And what the next start reads from the file is the same record.
    reset_settings_caches();
    EXPECT_EQ(load_settings(), s);
}

TEST_F(Writer, RecordFallsBackWhileTheDocumentHoldsAWrongType) {
    write_settings(R"({"hover":{"open_delay":"x"}})");
    quietly([] { load_settings(); patch_settings_json("hover", "enabled", false); });
    // One member of the wrong type makes the whole record fall back to defaults, so the enabled
    // value just written is not visible here, although the document has it.
    EXPECT_EQ(load_settings(), LumoxSettings{});  // still the bad member
    EXPECT_NE(read_settings().find("\"open_delay\": \"x\""), std::string::npos);
    quietly([] { set_setting_number("hover", "open_delay", 90); });
    // Replacing the bad member makes the document readable as a record again. The earlier enabled
    // false now appears, which proves that the first edit was kept all along.
    EXPECT_FALSE(load_settings().hover.enabled);
    EXPECT_EQ(load_settings().hover.open_delay, 90u);
}

TEST_F(Writer, WriteReadsBackWithTheMigration) {
    // The raw string passes the backslash and n on to the JSON parser, which turns them into a
    // newline inside the value.
    write_settings(R"({"shortcuts":{"tab_home":"Alt+1"},"sounds":{"custom_unlock_path":"True\n/u.wav"}})");
    quietly([] { load_settings(); patch_settings_json("tabs", "home", false); });
    // A write rebuilds the record from the document, and the old forms must be converted on that
    // path too: the "Alt+1" shortcut becomes empty, and the leading "True" line is cut from the
    // path.
    EXPECT_EQ(load_settings().shortcuts.tab_home, "");
    EXPECT_EQ(load_settings().sounds.custom_unlock_path, "/u.wav");
}

TEST_F(Writer, UnparsedFileIsKeptAsBackupBeforeTheFirstWrite) {
    const std::string broken = "{\"hover\": {\"enabled\": false,,}";
    write_settings(broken);
    quietly([] {
        load_settings();
        patch_settings_json("hover", "open_delay", 300);
        // A second edit follows so that the backup is shown to survive it. If each write made a
        // copy, the backup would now hold the output of the first edit and the user's text would
        // be gone.
        patch_settings_json("hover", "close_delay", 600);
    });
    EXPECT_EQ(lumox::test::read_file(folder() / "settings.json.bak"), broken);
    // Nothing is rescued from the broken text: the enabled value it gave is absent, and the
    // document holds the two edits alone.
    EXPECT_EQ(read_settings(), "{\n  \"hover\": {\n    \"close_delay\": 600,\n    \"open_delay\": 300\n  }\n}");
}

// Files that once read with the user's settings at start-up and then lost
// them at the first write. Whatever the start-up makes of such a file, the
// first write never leaves the user's settings only in a backup unless the
// start-up said the file was not read.
class FirstWrite : public Writer, public ::testing::WithParamInterface<std::string> {};

TEST_P(FirstWrite, NeverTradesTheSettingsThatWereReadForDefaults) {
    // The parameter is spliced in as the value of an unknown member, next to two known members
    // whose loss would show.
    const std::string original = std::string(R"({"appearance":{"border_radius":20.0},)") +
                                 R"("media":{"calendar_url":"http://cal.example/x.ics"},"zz_extra":)" + GetParam() + "}";
    write_settings(original);
    ::testing::internal::CaptureStderr();
    const LumoxSettings started = load_settings();
    const std::string err = ::testing::internal::GetCapturedStderr();
    quietly([] { patch_settings_json("hover", "enabled", false); });
    // The radius tells whether the file was accepted, so 20 must differ from the default. The test
    // allows either outcome for a parameter, but then demands the matching behaviour: silent and
    // kept, or reported and copied.
    if (started.appearance.border_radius == 20.0f) {
        EXPECT_EQ(err, "");
        // The text on disk is parsed again, because a correct cache could hide a file that had
        // lost the values.
        auto now = settings_from_text(read_settings());
        ASSERT_TRUE(now) << now.error.description;
        EXPECT_EQ(now.value->appearance.border_radius, 20.0f);
        EXPECT_EQ(now.value->media.calendar_url, "http://cal.example/x.ics");
        EXPECT_FALSE(now.value->hover.enabled);
    } else {
        // Refused at start-up, with the line that says so; the file is kept.
        EXPECT_EQ(err.rfind("[SETTINGS-ERROR] Failed to parse settings.json: ", 0), 0u) << err;
        EXPECT_EQ(lumox::test::read_file(folder() / "settings.json.bak"), original);
    }
}

// Values at the edges of JSON parsing: half of a surrogate pair alone, a number too large for a
// double, one too small, a complete pair, and arrays nested 4 and 130 deep. Raw strings leave the
// escapes for the parser to decode.
INSTANTIATE_TEST_SUITE_P(Hostile, FirstWrite,
                         ::testing::Values(R"("\udc80")", "1e400", "1e-400", R"("\ud83d\ude00")", "[[[[]]]]",
                                           std::string(130, '[') + std::string(130, ']')));

// Files whose keys the first write would drop without a copy: each is kept
// as settings.json.bak before that write, and start-up says so.
struct LosingCase {
    const char* name;
    const char* text;
    // Compared as a prefix, so a case may stop before details such as the position.
    const char* start_line;  // the start of the error line printed at start-up
};

class LosingFile : public Writer, public ::testing::WithParamInterface<LosingCase> {};

TEST_P(LosingFile, IsKeptBeforeTheFirstWriteWithItsLineAtStart) {
    const LosingCase& c = GetParam();
    write_settings(c.text);
    ::testing::internal::CaptureStderr();
    (void)load_settings();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind(c.start_line, 0), 0u) << err;
    // The first newline is also the last character, so exactly one line was printed.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    EXPECT_FALSE(fs::exists(folder() / "settings.json.bak")) << "nothing is written before a change";
    quietly([] { patch_settings_json("hover", "enabled", false); });
    EXPECT_EQ(lumox::test::read_file(folder() / "settings.json.bak"), c.text);
    // The copy must not stand in the way of the edit: the change is in effect as well.
    EXPECT_FALSE(load_settings().hover.enabled);
}

// Two kinds of loss meet here. Some files are refused whole, such as a top-level array or a
// repeated known section. Others load but repeat an unknown key, and would lose its earlier value.
// In the duplicate_unknown_section text, column 18 is the closing quote of the second "zz": the
// first section ends at column 13, the comma is 14, and the key spans 15 to 18.
INSTANTIATE_TEST_SUITE_P(
    Files, LosingFile,
    ::testing::Values(
        LosingCase{"top_level_array", R"([{"border_radius":12.0,"idle_width":300}])",
                   "[SETTINGS-ERROR] Failed to parse settings.json: Error(\"invalid type: sequence, expected a map at "
                   "the top level\", line: 1, column: 1)"},
        LosingCase{"top_level_array_after_blanks", "\n  [{}]", "[SETTINGS-ERROR] Failed to parse settings.json: Error("},
        LosingCase{"duplicate_section", R"({"appearance":{"border_radius":12.0},"appearance":{"idle_width":300}})",
                   "[SETTINGS-ERROR] Failed to parse settings.json: Error(\"duplicate field `appearance`\""},
        LosingCase{"duplicate_unknown_section", R"({"zz":{"a":1},"zz":{"b":2}})",
                   "[SETTINGS-ERROR] settings.json gives a key twice: Error(\"duplicate key `zz`\", line: 1, column: 18); "
                   "only its last value is used, and the file is kept as settings.json.bak before the first write"},
        LosingCase{"duplicate_unknown_key_in_a_section", R"({"hover":{"zz":1,"zz":2}})",
                   "[SETTINGS-ERROR] settings.json gives a key twice: Error(\"duplicate key `zz`\""},
        LosingCase{"section_of_more_elements_than_members", R"({"hover":[true,0,0,0]})",
                   "[SETTINGS-ERROR] Failed to parse settings.json: Error(\"trailing characters\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A section may be given in array form (its members by position). Every edit
// works on sections as objects: the members the array gave stay, by key,
// whichever edit comes first.
TEST_F(Writer, ASectionInArrayFormKeepsItsValuesThroughEveryEdit) {
    const struct {
        const char* name;
        std::function<void()> edit;
    } edits[] = {
        {"its own key", [] { patch_settings_json("appearance", "auto_hide", true); }},
        {"another section", [] { patch_settings_json("hover", "enabled", false); }},
        {"a clock widget", [] { save_clock_instances(0); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        reset_settings_caches();
        // By position, appearance gives idle_width 300, idle_height 40 and border_radius 12, and
        // stops there. In widgets the first element is enabled and the fourth is opacity.
        write_settings(R"({"appearance":[300.0,40.0,12.0],"widgets":[true,false,false,0.5]})");
        quietly([&] {
            // A fatal assertion leaves just this lambda, so on failure the edit is skipped but the
            // checks below still run.
            ASSERT_EQ(load_settings().appearance.idle_width, 300.0f);
            e.edit();
        });
        EXPECT_FALSE(fs::exists(folder() / "settings.json.bak")) << "nothing is lost: no copy";
        reset_settings_caches();
        const auto now = settings_from_text(read_settings());
        ASSERT_TRUE(now) << now.error.description << "\n" << read_settings();
        EXPECT_EQ(now.value->appearance.idle_width, 300.0f);
        EXPECT_EQ(now.value->appearance.idle_height, 40.0f);
        EXPECT_EQ(now.value->appearance.border_radius, 12.0f);
        EXPECT_TRUE(now.value->widgets.enabled);
        EXPECT_EQ(now.value->widgets.opacity, 0.5f);
        // The array was shorter than the section. Members it did not reach must stay absent and
        // not be filled in with defaults, or a later change of a default would not reach this
        // user.
        EXPECT_EQ(read_settings().find("\"notch_opacity\""), std::string::npos) << "no member that nobody wrote";
    }
}

// Numbers that no 64-bit integer or float holds exactly go back as they were
// read; the others by the number rule.
TEST_F(Writer, AnUnknownMembersNumberIsWrittenBackAsItWasRead) {
    // 18446744073709551615 is the largest unsigned 64-bit integer and prints as an integer; one
    // more no longer fits, so its text is kept. 1e-400 would become zero as a double, so it keeps
    // its text too, while 0.000e99 really is zero and prints as 0.0. -0 becomes -0.0 because an
    // integer has no negative zero.
    const struct {
        const char* read;
        const char* written;
    } numbers[] = {
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"-123456789012345678901234567890", "-123456789012345678901234567890"},
        {"18446744073709551616", "18446744073709551616"},
        {"0.1000000000000000000001", "0.1000000000000000000001"},
        {"1e-400", "1e-400"},
        {"12345678901234567890e-5", "12345678901234567890e-5"},
        {"18446744073709551615", "18446744073709551615"},
        {"1.50", "1.5"},
        {"1e2", "100.0"},
        {"0.1", "0.1"},
        {"-0", "-0.0"},
        {"0.000e99", "0.0"},
    };
    std::string text = R"({"hover":{"open_delay":300},"zz":[)";
    std::string expected = "[\n";
    for (const auto& n : numbers) {
        // The loop variable is a reference, so its address can be compared with that of the last
        // entry to leave out the final comma. A copy would break this.
        text += std::string(n.read) + (&n == &numbers[std::size(numbers) - 1] ? "" : ",");
        expected += std::string("    ") + n.written + (&n == &numbers[std::size(numbers) - 1] ? "\n" : ",\n");
    }
    text += "]}";
    expected += "  ]";
    write_settings(text);
    ::testing::internal::CaptureStderr();
    (void)load_settings();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the file is read whole";
    quietly([] { patch_settings_json("hover", "enabled", false); });
    // The expected text carries the indent of a top-level array, so it matches the layout as well
    // as the digits.
    EXPECT_NE(read_settings().find("\"zz\": " + expected), std::string::npos) << read_settings();
    EXPECT_FALSE(fs::exists(folder() / "settings.json.bak"));
    EXPECT_EQ(load_settings().hover.open_delay, 300u);
}

// A known member given such a number reads as its text reads, from the file
// and from the document alike.
TEST_F(Writer, AKnownMemberWithAnInexactNumberReadsTheSameBothWays) {
    // The value is far above what a u32 can hold, so both routes must fail. What is compared is
    // the reason they give.
    const std::string text = R"({"hover":{"open_delay":123456789012345678901234567890}})";
    const auto from_text = settings_from_text(text);
    const auto doc = parse_document(text);
    ASSERT_TRUE(doc);
    const auto from_doc = settings_from_json(*doc);
    // Both must have failed before their errors are compared; two empty descriptions would
    // otherwise count as equal.
    ASSERT_FALSE(from_text);
    ASSERT_FALSE(from_doc);
    EXPECT_EQ(from_doc.error.description, from_text.error.description);
    // The message shows the number as a double, rounded to 12345678901234568 followed by zeros,
    // not the digits of the file.
    EXPECT_EQ(from_text.error.description, "invalid type: floating point `123456789012345680000000000000.0`, expected u32");
}

TEST_F(Writer, NoBackupForAMissingOrParsedFile) {
    // The copy depends on whether the text parses as JSON, not on whether it makes a valid record:
    // the wrong type stays in the document, so a write loses nothing.
    write_settings(R"({"hover":{"open_delay":"x"}})");  // JSON, though not a record
    quietly([] { load_settings(); patch_settings_json("hover", "enabled", false); });
    EXPECT_FALSE(fs::exists(folder() / "settings.json.bak"));
}

TEST_F(Writer, UnwritableLocationKeepsTheCaches) {
    // The configuration root is a plain file: the folder cannot be made.
    fs::path blocker = folder().parent_path() / "blocker";
    lumox::test::write_file(blocker, "x");
    // Moves the configuration root under the plain file, so making LumoxVedudo inside it must
    // fail.
    lumox::test::ScopedEnv xdg("XDG_CONFIG_HOME", blocker.string());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Called without quietly, because the text on standard error is needed below.
    patch_settings_json("hover", "enabled", false);
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The edit is in effect in memory although nothing reached the disk.
    EXPECT_FALSE(load_settings().hover.enabled);
    // The completion line is printed even when the write fails, so it is no sign of success.
    EXPECT_NE(out.find("patch_settings_json completed in "), std::string::npos);
    EXPECT_EQ(lumox::test::read_file(blocker), "x");
    // The error line says why.
    EXPECT_NE(err.find("[SETTINGS-ERROR] Failed to write " + (blocker / "LumoxVedudo" / "settings.json").string() +
                       ": Not a directory\n"),
              std::string::npos)
        << err;
}

TEST_F(Writer, ConcurrentWritersLoseNothing) {
    quietly([] {
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([t] {
                // Each thread writes its own section, 80 keys in total. Every edit reads, changes
                // and writes back the whole document, so two edits working from the same old state
                // would drop one key.
                for (int k = 0; k < 10; ++k) set_setting_number("t" + std::to_string(t), "k" + std::to_string(k), k);
            });
        // Joined inside quietly, so the capture is still active while the threads print.
        for (auto& th : threads) th.join();
    });
    auto doc = parse_document(read_settings());
    ASSERT_TRUE(doc);
    for (int t = 0; t < 8; ++t)
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ((*doc)["t" + std::to_string(t)]["k" + std::to_string(k)], k) << t << "/" << k;
}

// A writer killed in the middle of a burst leaves the old file or the new
// one, never a part of one.
TEST_F(Writer, KilledWriterNeverLeavesAPartialFile) {
    // Large enough to make the file much longer than the other tests do, which gives the kill a
    // better chance to land during a write.
    const std::string padding(20000, 'p');
    for (int round = 0; round < 12; ++round) {
        // The file stays from round to round. Clearing the caches before the fork makes the child
        // start from what the last killed writer left.
        reset_settings_caches();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(1);
            ::close(2);
            // The child has no way out of this loop but the signal, so it cannot return into the
            // test runner and run the remaining tests a second time.
            for (long i = 0;; ++i) {
                // The length jumps up and down: for i of 0, 1, 2 and 3 it is 0, 7919, 15838 and
                // 3757. Long and short files alternate, so leftovers of a longer one would show.
                set_setting_string("burst", "pad", padding.substr(0, static_cast<std::size_t>(i * 7919 % 20000)));
                set_setting_number("burst", "i", static_cast<double>(i));
            }
        }
        // The wait grows from 5 to 49 milliseconds over the 12 rounds, so the kill falls at
        // different points of the burst.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + round * 4));
        ::kill(child, SIGKILL);
        // Waiting for the child ensures that it is gone before the file is read; otherwise a last
        // rename could still come between the checks.
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!fs::exists(file())) continue;  // killed before the first rename
        std::string bytes = read_settings();
        auto doc = parse_document(bytes);
        ASSERT_TRUE(doc) << "round " << round << ": " << bytes.size() << " bytes";
        EXPECT_TRUE(settings_from_text(bytes)) << "round " << round;
        // Printing the parsed document again must give the same bytes, so the file is one complete
        // output of the writer with nothing added or cut.
        EXPECT_EQ(pretty_json(*doc), bytes);
        // pad is the first key that the child writes, so even a file from its very first edit has
        // it.
        ASSERT_TRUE((*doc)["burst"]["pad"].is_string());
    }
}

struct RemoveCase {
    const char* name;
    const char* before;
    std::size_t index;
    const char* after;
};

// Works on a document in memory, so it needs no settings folder and no captured output.
class RemoveClock : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveClock, EditsTheWidgetsSection) {
    const RemoveCase& c = GetParam();
    Document doc = *parse_document(c.before);
    remove_clock_instance(doc, c.index);
    // Both sides are parsed, so the layout and member order of the texts in the cases do not
    // matter.
    EXPECT_EQ(doc, *parse_document(c.after));
}

// The count goes down by one whether or not the index names an element: index 5 in a list of two
// removes nothing, yet 3 becomes 2. It stops at zero, so -4 gives 0, and a missing count also
// gives 0 even with an element left. Reaching zero switches off both stats_enabled and
// clock_enabled. A fraction is kept, 2.5 becoming 1.5. A widgets value that is not an object is
// replaced, but a missing one is not created.
INSTANTIATE_TEST_SUITE_P(
    Writes, RemoveClock,
    ::testing::Values(
        RemoveCase{"middle_element", R"({"widgets":{"clock_instances":[1,2,3],"clock_count":3}})", 1,
                   R"({"widgets":{"clock_instances":[1,3],"clock_count":2}})"},
        RemoveCase{"index_past_the_list_still_lowers_count", R"({"widgets":{"clock_instances":[1,2],"clock_count":3}})",
                   5, R"({"widgets":{"clock_instances":[1,2],"clock_count":2}})"},
        RemoveCase{"last_one_switches_off", R"({"widgets":{"clock_instances":[1],"clock_count":1}})", 0,
                   R"({"widgets":{"clock_instances":[],"clock_count":0,"stats_enabled":false,"clock_enabled":false}})"},
        RemoveCase{"missing_count_becomes_zero", R"({"widgets":{"clock_instances":[1,2]}})", 0,
                   R"({"widgets":{"clock_instances":[2],"clock_count":0,"stats_enabled":false,"clock_enabled":false}})"},
        RemoveCase{"float_count", R"({"widgets":{"clock_count":2.5}})", 0, R"({"widgets":{"clock_count":1.5}})"},
        RemoveCase{"count_not_below_zero", R"({"widgets":{"clock_count":-4}})", 0,
                   R"({"widgets":{"clock_count":0,"stats_enabled":false,"clock_enabled":false}})"},
        RemoveCase{"widgets_not_object", R"({"widgets":[true]})", 0,
                   R"({"widgets":{"clock_count":0,"stats_enabled":false,"clock_enabled":false}})"},
        RemoveCase{"no_widgets_changes_nothing", R"({"hover":{}})", 0, R"({"hover":{}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Writer, SaveClockInstancesWritesEvenWithoutWidgets) {
    write_settings(R"({"hover":{"enabled":false}})");
    quietly([] { load_settings(); save_clock_instances(0); });
    // No widgets section is added. The compact input now has line breaks and indents, which shows
    // that the file was written all the same.
    EXPECT_EQ(read_settings(), "{\n  \"hover\": {\n    \"enabled\": false\n  }\n}");
}

}  // namespace
}  // namespace lumox::settings
