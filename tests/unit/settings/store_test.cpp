// settings.json read once, the two caches, the load-time migration.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fake/fake_folders.h"
#include "settings/reader.h"
#include "settings/store.h"
#include "settings/writer.h"
#include "settings_env.h"

namespace lumox::settings {
namespace {

namespace fs = std::filesystem;
using test::SettingsEnv;

class Store : public SettingsEnv {};

TEST_F(Store, MissingFilePrintsTheErrorLineAndCreatesNothing) {
    ::testing::internal::CaptureStderr();
    LumoxSettings s = load_settings();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[SETTINGS-ERROR] Failed to parse settings.json: Error(\"EOF while parsing a value\", line: 1, column: 0)\n");
    EXPECT_EQ(s, LumoxSettings{});
    EXPECT_EQ(settings_json_cache().get(), Document::object());
    EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(Store, PathIsUnderTheConfigRoot) {
    EXPECT_EQ(settings_path(), file());
    auto folders = std::make_shared<platform::FakeFolders>();  // no config root at all
    platform::install(platform::Platform{folders});
    EXPECT_EQ(settings_path(), fs::path(".") / "LumoxVedudo" / "settings.json");
}

struct LoadCase {
    const char* name;
    std::string file;
    bool error_line;
    const char* document;  // what the document cache holds, as JSON
};

class LoadFile : public Store, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadFile, RecordAndDocument) {
    const LoadCase& c = GetParam();
    write_settings(c.file);
    ::testing::internal::CaptureStderr();
    LumoxSettings s = load_settings();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(!err.empty(), c.error_line) << err;
    if (c.error_line) {
        EXPECT_EQ(s, LumoxSettings{});
    }
    EXPECT_EQ(settings_json_cache().get(), parse_document(c.document));
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadFile,
    ::testing::Values(
        LoadCase{"empty_array", "[]", false, "[]"},
        LoadCase{"wrong_type_keeps_document", R"({"hover":{"open_delay":"x"},"zz":1})", true,
                 R"({"hover":{"open_delay":"x"},"zz":1})"},
        LoadCase{"duplicate_keeps_last", R"({"hover":{},"hover":{"enabled":false}})", true, R"({"hover":{"enabled":false}})"},
        LoadCase{"syntax_error_empties_document", R"({"hover":{)", true, "{}"},
        LoadCase{"too_deep_unknown_member_is_refused",
                 "{\"x\":" + std::string(200, '[') + std::string(200, ']') + "}", true, "{}"},
        LoadCase{"not_utf8", "{\"a\":\"\xFF\"}", true, "{}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Store, ErrorLineEscapesTheDescription) {
    write_settings(R"({"hover":{"enabled":"a\\b"}})");
    ::testing::internal::CaptureStderr();
    load_settings();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[SETTINGS-ERROR] Failed to parse settings.json: Error(\"invalid type: string \\\"a\\\\\\\\b\\\", "
              "expected a boolean\", line: 1, column: 26)\n");
}

TEST_F(Store, DuplicateKeyGivesTheLastValueAfterTheFirstWrite) {
    write_settings(R"({"hover":{},"hover":{"enabled":false}})");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(load_settings().hover.enabled);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("duplicate field `hover`"), std::string::npos) << err;
    ::testing::internal::CaptureStdout();
    set_setting_number("hover", "open_delay", 200);
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(load_settings().hover.enabled);
    EXPECT_EQ(load_settings().hover.open_delay, 200u);
}

TEST_F(Store, FileIsReadOnce) {
    write_settings(R"({"hover":{"open_delay":150}})");
    EXPECT_EQ(load_settings().hover.open_delay, 150u);
    write_settings(R"({"hover":{"open_delay":999}})");
    EXPECT_EQ(load_settings().hover.open_delay, 150u);
    fs::remove(file());
    EXPECT_EQ(load_settings().hover.open_delay, 150u);
}

TEST_F(Store, MigrationCleansTheRecordNotTheDocument) {
    write_settings(R"({"sounds":{"custom_unlock_path":"True\r\nC:\\s.wav","custom_stopwatch_path":" x "},)"
                   R"("shortcuts":{"tab_home":"Alt+1","tab_media":"Alt+9","tab_calendar":"alt+3","toggle_lumox":"Alt+1",)"
                   R"("quit_lumox":"Control+Shift+X","open_settings":"Control+Shift+Comma"}})");
    LumoxSettings s = load_settings();
    EXPECT_EQ(s.sounds.custom_unlock_path, "C:\\s.wav");
    EXPECT_EQ(s.sounds.custom_stopwatch_path, "x");
    EXPECT_EQ(s.shortcuts.tab_home, "");
    EXPECT_EQ(s.shortcuts.tab_media, "Alt+9");
    EXPECT_EQ(s.shortcuts.tab_calendar, "alt+3");
    EXPECT_EQ(s.shortcuts.toggle_lumox, "Alt+1");
    EXPECT_EQ(s.shortcuts.quit_lumox, "");
    EXPECT_EQ(s.shortcuts.open_settings, "");
    auto doc = settings_json_cache().get();
    EXPECT_EQ((*doc)["sounds"]["custom_unlock_path"], "True\r\nC:\\s.wav");
    EXPECT_EQ((*doc)["shortcuts"]["tab_home"], "Alt+1");
}

TEST_F(Store, EverySixteenFormerDefaultIsCleared) {
    const char* former[][2] = {
        {"tab_home", "Alt+1"}, {"tab_media", "Alt+2"}, {"tab_calendar", "Alt+3"}, {"tab_clock", "Alt+4"},
        {"tab_drop", "Alt+5"}, {"tab_capture", "Alt+7"}, {"tab_stats", "Alt+6"}, {"media_play", "Alt+P"},
        {"media_next", "Alt+N"}, {"media_prev", "Alt+B"}, {"toggle_freeze", "Alt+F"},
        {"quick_screenshot", "Control+Shift+S"}, {"quick_record_toggle", "Control+Shift+E"},
        {"open_settings", "Control+Shift+Comma"}, {"restart_lumox", "Control+Shift+R"},
        {"quit_lumox", "Control+Shift+X"}};
    Document shortcuts = Document::object();
    for (auto& f : former) shortcuts[f[0]] = f[1];
    auto read = record_from_json<ShortcutsSettings>(shortcuts);
    ASSERT_TRUE(read);
    LumoxSettings s;
    s.shortcuts = *read.value;
    migrate_settings(s);
    EXPECT_EQ(s.shortcuts, ShortcutsSettings{});
}

TEST(CleanDialogPath, LeadingTrueLinesAndWhiteSpace) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (Case c : {Case{"True\r\nTrue\r\n C:\\sounds\\a.wav ", "C:\\sounds\\a.wav"},
                   Case{"True\nTrue\r\nD:\\b.wav", "D:\\b.wav"},
                   Case{"True\rTrue\r/x.wav", "/x.wav"},
                   Case{"\xE2\x80\x83/a b.wav\xC2\xA0\t", "/a b.wav"},
                   Case{"TrueX", "TrueX"},
                   Case{"/p/True\n", "/p/True"},
                   Case{"", ""}}) {
        EXPECT_EQ(clean_dialog_path(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace lumox::settings
