// A file in the shape users have, with members the system does not know at
// several levels: one write changes the written member and nothing else.
#include <gtest/gtest.h>

#include <string>

#include "settings/clock_instances.h"
#include "settings/json_print.h"
#include "settings/store.h"
#include "settings/writer.h"
#include "settings_env.h"
#include "support/temp_dir.h"

namespace lumox::settings {
namespace {

using test::SettingsEnv;

std::string fixture() {
    return lumox::test::read_file(std::string(LUMOX_SOURCE_DIR) + "/tests/fixtures/settings/user_settings.json");
}

// Builds the expected text by one substitution in the original. No match, or a second one, fails
// the test here, so a changed fixture shows up as such and not as a puzzling difference later.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;  // the line is unique
    // The checks above do not stop the function, and replace at npos would throw, so a text
    // without the match is returned unchanged.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class UserFile : public SettingsEnv {
protected:
    void SetUp() override {
        SettingsEnv::SetUp();
        original_ = fixture();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // empty text.
        ASSERT_FALSE(original_.empty());
        write_settings(original_);
        ::testing::internal::CaptureStderr();
        loaded_ = load_settings();
        ASSERT_EQ(::testing::internal::GetCapturedStderr(), "");  // it reads as a record
    }
    std::string original_;
    LumoxSettings loaded_;
};

TEST_F(UserFile, ReadsTheKnownMembers) {
    EXPECT_EQ(loaded_.appearance.idle_width, 196.0f);
    EXPECT_EQ(loaded_.appearance.shape, "floating");
    EXPECT_EQ(loaded_.appearance.appearance_mode, "solid");  // left out: its default
    EXPECT_EQ(loaded_.hover.close_delay, 650u);
    EXPECT_EQ(loaded_.media.google_calendar_ids.size(), 2u);
    EXPECT_FALSE(loaded_.tabs.caffeine);
    EXPECT_EQ(loaded_.widgets.clock_instances.size(), 2u);
    EXPECT_EQ(loaded_.widgets.clock_instances[0].cpu_color, "#FF9500");
    EXPECT_EQ(loaded_.widgets.clock_instances[1].size, "S");
    EXPECT_EQ(loaded_.widgets.instances[0].title, "Notes");
    EXPECT_EQ(loaded_.shortcuts.open_settings, "Control+Alt+S");
}

TEST_F(UserFile, OneWriteChangesOnlyTheWrittenMember) {
    ::testing::internal::CaptureStdout();
    set_setting_number("hover", "open_delay", 250);
    ::testing::internal::GetCapturedStdout();
    // The whole text is compared, so this also needs the fixture to be laid out just as the writer
    // prints it, with the same indent and member order.
    EXPECT_EQ(read_settings(), replaced(original_, "\"open_delay\": 120", "\"open_delay\": 250"));
}

TEST_F(UserFile, AddedMemberTakesItsPlaceInByteOrder) {
    ::testing::internal::CaptureStdout();
    patch_settings_json("clock", "show_date", false);
    ::testing::internal::GetCapturedStdout();
    // show_date sorts after mode_24h and before show_seconds: the last two share "show_", and d
    // comes before s.
    EXPECT_EQ(read_settings(),
              replaced(original_, "\"mode_24h\": true,\n    \"show_seconds\": false\n",
                       "\"mode_24h\": true,\n    \"show_date\": false,\n    \"show_seconds\": false\n"));
}

TEST_F(UserFile, ClockEditKeepsTheOtherInstance) {
    ::testing::internal::CaptureStdout();
    patch_clock_instance_field(0, [](ClockInstanceSettings& c) { c.size = "XL"; });
    ::testing::internal::GetCapturedStdout();
    auto before = parse_document(original_);
    auto after = parse_document(read_settings());
    ASSERT_TRUE(before && after);
    // Element 0 is rewritten from the record (its own unknown "font" goes);
    // element 1 and everything else stand as they were.
    EXPECT_EQ((*after)["widgets"]["clock_instances"][1], (*before)["widgets"]["clock_instances"][1]);
    // Checked before the next line copies the new element 0 into the old document. After that copy
    // the final comparison says nothing about element 0 and covers the rest.
    EXPECT_EQ((*after)["widgets"]["clock_instances"][0]["size"], "XL");
    (*before)["widgets"]["clock_instances"][0] = (*after)["widgets"]["clock_instances"][0];
    EXPECT_EQ(*after, *before);
}

}  // namespace
}  // namespace lumox::settings
