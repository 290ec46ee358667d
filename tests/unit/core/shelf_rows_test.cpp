// The island's shelf rows: thumbnails from the answers of the worker that
// probes the files, never from the files themselves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/shelf_rows.h"
#include "services/shelf.h"
#include "services/shelf_thumbnails.h"
#include "support/temp_dir.h"

namespace {
using lumox::services::ShelfItem;
using lumox::services::ShelfThumbnails;
using lumox::test::TempDir;

bool has_thumbnail(const QVariantList& rows, int i) { return rows[i].toMap()["has_thumbnail"].toBool(); }

TEST(ShelfRows, ThumbnailsComeFromTheAnswersNotFromTheFiles) {
    std::vector<std::function<void()>> jobs;
    std::vector<std::string> probed;
    ShelfThumbnails thumbnails(
        [&](const std::string& path) -> std::optional<std::string> {
            probed.push_back(path);
            return std::string("\x89PNG\r\n\x1a\n", 8);  // the signature is all a reader looks at first
        },
        [&](std::function<void()> job) { jobs.push_back(std::move(job)); });
    const ShelfItem picture{"file:///p/a.png", "a.png", "/p/a.png", 10, true, false};
    const ShelfItem document{"file:///p/b.txt", "b.txt", "/p/b.txt", 10, false, false};

    QVariantList rows = lumox::core::shelf_rows({picture, document}, thumbnails);
    EXPECT_FALSE(has_thumbnail(rows, 0));  // not answered yet
    EXPECT_TRUE(probed.empty());
    ASSERT_EQ(jobs.size(), 1u);
    jobs[0]();
    rows = lumox::core::shelf_rows({picture, document}, thumbnails);
    EXPECT_TRUE(has_thumbnail(rows, 0));
    EXPECT_EQ(rows[0].toMap()["thumbnail"].toString(), "file:///p/a.png");
    EXPECT_FALSE(has_thumbnail(rows, 1));
    EXPECT_EQ(probed, std::vector<std::string>{"/p/a.png"});  // only pictures are probed
}

// The island's own rows with a FIFO named as a picture: building them
// returns at once, and the worker's answer is "no thumbnail".
TEST(ShelfRows, AFifoOnTheShelfNeverBlocks) {
    TempDir tmp;
    const std::string fifo = (tmp / "trap.png").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const ShelfItem item{"file://" + fifo, "trap.png", fifo, 0, true, false};
    QVariantList rows = lumox::core::shelf_rows({item});
    ASSERT_EQ(rows.size(), 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::optional<bool> answer;
    while (!(answer = lumox::services::shelf_thumbnails().reads_as_image(fifo)) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(has_thumbnail(lumox::core::shelf_rows({item}), 0));
}

// A dropped file's name may hold a line break: the card shows one line of
// it, so the name shown is the whole name on one line (the path, which the
// buttons act on, stays the file's own).
TEST(ShelfRows, ANameWithALineBreakIsShownOnOneLine) {
    ShelfThumbnails thumbnails([](const std::string&) { return std::nullopt; }, [](std::function<void()>) {});
    const ShelfItem item{"file:///p/report\nevil.txt", "report\nevil.txt", "/p/report\nevil.txt", 10, false, false};
    const QVariantMap row = lumox::core::shelf_rows({item}, thumbnails)[0].toMap();
    EXPECT_EQ(row["name"].toString(), "report\\x0Aevil.txt");
    EXPECT_EQ(row["path"].toString(), "/p/report\nevil.txt");
}

}  // namespace
