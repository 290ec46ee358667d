/*
 * Checks where screenshots are saved, how their files are named, and what a capture leaves on disk
 * when it works and when it fails. FakePlatform supplies a temporary home and a screen whose
 * picture the test sets, and the tests then read the written files back. Tests that go through the
 * settings file have to reset the settings caches around each change to it. The last test covers
 * captures that finish later through a callback and therefore need the event loop to run.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTest>
#include <ctime>
#include <string>
#include <vector>

#include "support/fake_platform.h"
#include "services/capture.h"
#include "settings/store.h"

namespace {
namespace fs = std::filesystem;
using lumox::services::kCaptureDisabled;
using lumox::services::screenshot_path;
using lumox::services::screenshots_folder;
using lumox::services::take_screenshot_with;
using lumox::test::FakePlatform;
using lumox::test::ScopedEnv;
using lumox::test::write_file;

QImage filled(int w, int h, Qt::GlobalColor colour) {
    QImage image(w, h, QImage::Format_RGBA8888);
    image.fill(colour);
    return image;
}

// The error code makes a missing folder give an empty list instead of an exception. The result is
// sorted because a directory is read in no particular order.
std::vector<fs::path> files_in(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Capture, FolderFromTheSetting) {
    FakePlatform fx;
    const fs::path fallback = fx.tmp / "home" / "Pictures" / "Lumox Captures";
    EXPECT_EQ(lumox::services::default_screenshots_folder(), fallback);
    // White space is cut from both ends and kept inside: "\t/data/my shots\n" becomes "/data/my
    // shots". A setting of nothing but white space counts as unset.
    const std::vector<std::pair<std::string, fs::path>> cases = {
        {"", fallback},
        {"   ", fallback},
        {"\t\n ", fallback},
        {"  /data/shots  ", "/data/shots"},
        {"\t/data/my shots\n", "/data/my shots"},
        {"/data/shots", "/data/shots"},
    };
    for (const auto& [setting, folder] : cases) EXPECT_EQ(screenshots_folder(setting), folder) << setting;
    EXPECT_FALSE(fs::exists(fallback)) << "nothing is created";
}

TEST(Capture, FileNameIsTheLocalTime) {
    // The file name uses local time, so the zone has to be fixed for the expected text to hold on
    // any machine. tzset makes the C library take up the changed variable.
    ScopedEnv tz("TZ", "UTC");
    tzset();
    EXPECT_EQ(lumox::services::screenshot_file_name(1741338341), "Lumox Screenshot 2025-03-07 09-05-41.png");
    {
        ScopedEnv berlin("TZ", "Europe/Berlin");
        tzset();
        // The same instant in Berlin, one hour ahead of UTC in early March: 09-05-41 becomes
        // 10-05-41.
        EXPECT_EQ(lumox::services::screenshot_file_name(1741338341), "Lumox Screenshot 2025-03-07 10-05-41.png");
    }
    // The inner zone has gone out of scope, so the C library must read TZ again or it would go on
    // using Berlin.
    tzset();
}

TEST(Capture, ASecondCaptureInTheSameSecondKeepsTheFirst) {
    ScopedEnv tz("TZ", "UTC");
    tzset();
    lumox::test::TempDir tmp;
    const std::time_t when = 1741338341;
    const std::string stem = "Lumox Screenshot 2025-03-07 09-05-41";
    EXPECT_EQ(screenshot_path(tmp.path(), when), tmp / (stem + ".png"));
    // screenshot_path picks a free name without creating the file, so the test writes it to make
    // the name taken.
    write_file(tmp / (stem + ".png"), "1");
    EXPECT_EQ(screenshot_path(tmp.path(), when), tmp / (stem + " (2).png"));
    write_file(tmp / (stem + " (2).png"), "2");
    // Leaves a gap at 3. The first free number is used, not the highest plus one, so the next name
    // is (3) and not (5).
    write_file(tmp / (stem + " (4).png"), "4");
    EXPECT_EQ(screenshot_path(tmp.path(), when), tmp / (stem + " (3).png"));
}

TEST(Capture, WritesThePictureAsPngIntoANewFolder) {
    FakePlatform fx;
    fx.screen->picture = filled(64, 32, Qt::red);
    const fs::path folder = fx.tmp / "deep" / "er" / "shots";
    // Three folder levels are missing and the setting has spaces around it: the capture must trim
    // the path and create the whole chain.
    auto result = take_screenshot_with(true, "  " + folder.string() + " ");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.file.parent_path(), folder);
    EXPECT_EQ(files_in(folder), std::vector<fs::path>{result.file}) << "no temporary file is left";
    // Naming the format makes Qt decode the file as PNG, so a picture in another format under a
    // .png name would fail here.
    QImage written(QString::fromStdString(result.file.string()), "PNG");
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), QSize(64, 32));
    EXPECT_EQ(written.pixelColor(10, 10), QColor(Qt::red));
    const std::string name = result.file.filename().string();
    EXPECT_EQ(name.rfind("Lumox Screenshot ", 0), 0u) << name;
}

TEST(Capture, TwoCapturesKeepBothPictures) {
    FakePlatform fx;
    fx.screen->picture = filled(8, 8, Qt::red);
    // The two captures will usually fall in the same second, where the time alone would give both
    // the same name. An empty setting sends them to the default folder.
    auto first = take_screenshot_with(true, "");
    fx.screen->picture = filled(8, 8, Qt::blue);
    auto second = take_screenshot_with(true, "");
    ASSERT_TRUE(first.ok() && second.ok());
    ASSERT_NE(first.file, second.file);
    EXPECT_EQ(first.file.parent_path(), fx.tmp / "home" / "Pictures" / "Lumox Captures");
    EXPECT_EQ(QImage(QString::fromStdString(first.file.string())).pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(QImage(QString::fromStdString(second.file.string())).pixelColor(1, 1), QColor(Qt::blue));
}

TEST(Capture, FailuresWriteNothing) {
    struct Case {
        const char* what;
        bool enabled;
        bool has_screen;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"capture off", false, true, std::string(kCaptureDisabled)},
        {"no screen", true, false, "The screen could not be captured"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform fx;
        // Without a picture the fake screen has nothing to give, which is how the "no screen" case
        // comes about.
        if (c.has_screen) fx.screen->picture = filled(8, 8, Qt::red);
        auto result = take_screenshot_with(c.enabled, "");
        EXPECT_EQ(result.error, c.error);
        EXPECT_TRUE(result.file.empty());
        // The folder may be created only once there is a picture to save, so both failures must
        // leave even the home folder absent.
        EXPECT_FALSE(fs::exists(fx.tmp / "home")) << "no folder is created";
        if (!c.enabled) {
            EXPECT_EQ(fx.screen->grabs, 0) << "nothing is taken while capture is off";
        }
    }
    FakePlatform fx;
    fx.screen->picture = filled(8, 8, Qt::red);
    // A regular file stands where a parent folder is needed, so creating "shots" beneath it fails.
    // The error must come back in the result, with no file name.
    write_file(fx.tmp / "taken", "a file where the folder should be");
    auto result = take_screenshot_with(true, (fx.tmp / "taken" / "shots").string());
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.file.empty());
}

}  // namespace

namespace {

TEST(Capture, QuickScreenshotReadsTheCurrentSettings) {
    FakePlatform fx;
    fx.screen->picture = filled(4, 4, Qt::green);
    lumox::settings::reset_settings_caches();
    write_file(fx.tmp / "config/LumoxVedudo/settings.json", R"({"capture": {"enabled": false}})");
    EXPECT_EQ(lumox::services::take_screenshot().error, kCaptureDisabled);
    // The first call has cached enabled as false; without this reset the file written next would
    // not be read.
    lumox::settings::reset_settings_caches();
    const fs::path target = fx.tmp / "shots";
    write_file(fx.tmp / "config/LumoxVedudo/settings.json",
               R"({"capture": {"save_screenshots_to": " )" + target.string() + R"( "}})");
    auto result = lumox::services::take_screenshot();
    lumox::settings::reset_settings_caches();
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.file.parent_path(), target);
}

// A held shortcut asks a hundred times a second: one capture runs at a
// time, from the request until its file is written; what comes meanwhile is
// left out, and the next request after it is taken.
TEST(Capture, OneQuickScreenshotAtATime) {
    FakePlatform fx;
    fx.screen->picture = filled(640, 480, Qt::green);
    const fs::path target = fx.tmp / "shots";
    std::vector<lumox::services::ScreenshotResult> done;
    // The callback adds to done later, from the event loop, so done has to outlive the captures.
    auto ask = [&] {
        lumox::services::take_screenshot_with_then(true, target.string(),
                                                   [&](lumox::services::ScreenshotResult r) { done.push_back(r); });
    };
    ::testing::internal::CaptureStdout();
    // The five requests follow each other without a return to the event loop, so the first cannot
    // report back before the others arrive.
    for (int i = 0; i < 5; ++i) ask();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !done.empty(); }, 10000));
    const std::string said = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(fx.screen->grabs, 1);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].ok()) << done[0].error;
    EXPECT_EQ(files_in(target).size(), 1u);
    std::size_t left_out = 0;
    // Counts the matches in the log; the ++at steps past the last one so that the search does not
    // find it again. Five requests less the one taken leave four.
    for (std::size_t at = 0; (at = said.find("this request is left out", at)) != std::string::npos; ++at) ++left_out;
    EXPECT_EQ(left_out, 4u) << said;
    // The first capture is finished, so this request must be accepted and give a second file
    // beside the first.
    ask();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.size() == 2; }, 10000));
    EXPECT_EQ(files_in(target).size(), 2u);
}

}  // namespace
