// The writer thread of settings.json: the newest document wins, a flush
// leaves the last change on disk, and the caches never wait for the disk.
#include <thread>

#include "settings/file_writer.h"
#include "settings/json_text.h"
#include "settings/writer.h"
#include "settings_env.h"

namespace lumox::settings::test {
namespace {

class BackgroundWrites : public SettingsEnv {
protected:
    void SetUp() override {
        SettingsEnv::SetUp();
        write_settings_in_background(true);
    }
    void TearDown() override {
        write_settings_in_background(false);
        SettingsEnv::TearDown();
    }
};

TEST_F(BackgroundWrites, ABurstEndsWithTheLastValueOnDiskAfterAFlush) {
    write_settings(R"({"drop": {"keep_max": 10}, "mine": "kept"})");
    testing::internal::CaptureStdout();
    for (int v = 1; v <= 200; ++v) {
        set_setting_number("appearance", "idle_width", v);
        // The record follows at once, whatever the disk does.
        ASSERT_EQ(load_settings().appearance.idle_width, v);
    }
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(flush_settings_writes());
    const auto doc = parse_document(read_settings());
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ((*doc)["appearance"]["idle_width"], 200);
    EXPECT_EQ((*doc)["mine"], "kept");
    EXPECT_EQ((*doc)["drop"]["keep_max"], 10);
}

TEST_F(BackgroundWrites, WritesFromSeveralThreadsAllLand) {
    testing::internal::CaptureStdout();
    std::thread other([] {
        for (int v = 0; v < 50; ++v) set_setting_number("hover", "open_delay", v);
    });
    for (int v = 0; v < 50; ++v) set_setting_number("hover", "close_delay", v);
    other.join();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(flush_settings_writes());
    const auto doc = parse_document(read_settings());
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ((*doc)["hover"]["open_delay"], 49);
    EXPECT_EQ((*doc)["hover"]["close_delay"], 49);
}

}  // namespace
}  // namespace lumox::settings::test
