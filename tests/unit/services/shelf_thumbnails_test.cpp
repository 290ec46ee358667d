// Whether shelf pictures read as images: found on a worker, never by the
// thread that builds the rows, and never by opening anything but a regular
// file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "services/shelf_thumbnails.h"
#include "support/temp_dir.h"

namespace {
using lumox::services::file_reads_as_image;
using lumox::services::ShelfThumbnails;
using lumox::test::TempDir;
using lumox::test::write_file;

TEST(ShelfThumbnails, OnlyRegularFilesThatReadAsPicturesCount) {
    TempDir tmp;
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString((tmp / "red.png").string()), "PNG"));
    ASSERT_TRUE(picture.save(QString::fromStdString((tmp / "named_wrong.txt").string()), "PNG"));
    write_file(tmp / "text.png", "not a picture at all");
    write_file(tmp / "empty.png", "");
    ASSERT_EQ(::mkfifo((tmp / "fifo.png").c_str(), 0600), 0);
    struct Case {
        std::string name;
        bool image;
    };
    for (const Case& c : {Case{"red.png", true}, Case{"named_wrong.txt", true}, Case{"text.png", false},
                          Case{"empty.png", false}, Case{"fifo.png", false}, Case{"missing.png", false},
                          Case{"", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(file_reads_as_image((tmp / c.name).string()), c.image);  // a FIFO returns at once
    }
    EXPECT_EQ(lumox::services::read_image_head((tmp / "fifo.png").string()), std::nullopt);
    EXPECT_EQ(lumox::services::read_image_head((tmp / "text.png").string()), "not a picture at all");
}

// The bytes of a small PNG picture.
std::string png_bytes() {
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A worker started by hand: the test decides when the reads run.
struct HeldWorker {
    std::vector<std::function<void()>> jobs;
    std::vector<std::string> probed;
    ShelfThumbnails thumbnails{[this](const std::string& path) -> std::optional<std::string> {
                                   probed.push_back(path);
                                   return path.ends_with(".png") ? png_bytes() : "GIF? no";
                               },
                               [this](std::function<void()> job) { jobs.push_back(std::move(job)); }};
    void run() {
        auto pending = std::move(jobs);
        jobs.clear();
        for (auto& job : pending) job();
    }
};

TEST(ShelfThumbnails, EachPathIsProbedOnceByOneWorker) {
    HeldWorker w;
    EXPECT_EQ(w.thumbnails.reads_as_image("/a.png"), std::nullopt);
    EXPECT_EQ(w.thumbnails.reads_as_image("/b.gif"), std::nullopt);
    EXPECT_EQ(w.thumbnails.reads_as_image("/a.png"), std::nullopt);
    EXPECT_EQ(w.jobs.size(), 1u);  // one worker for every path queued meanwhile
    EXPECT_TRUE(w.probed.empty());  // nothing opened by the caller
    w.run();
    EXPECT_EQ(w.probed, (std::vector<std::string>{"/a.png", "/b.gif"}));
    EXPECT_EQ(w.thumbnails.reads_as_image("/a.png"), true);
    EXPECT_EQ(w.thumbnails.reads_as_image("/b.gif"), false);
    EXPECT_TRUE(w.jobs.empty());  // answers known: no new worker

    // A path that left the shelf is forgotten, and probed again if it returns.
    w.thumbnails.keep_only({"/b.gif"});
    EXPECT_EQ(w.thumbnails.reads_as_image("/a.png"), std::nullopt);
    EXPECT_EQ(w.thumbnails.reads_as_image("/b.gif"), false);
    w.run();
    EXPECT_EQ(w.probed.size(), 3u);
}

// Each file's bytes being in is told, so that the shelf is shown again with
// its pictures; the next question about that file then has its answer.
TEST(ShelfThumbnails, EachAnswerInIsTold) {
    HeldWorker w;
    std::vector<std::optional<bool>> seen;
    w.thumbnails.on_answer_ready([&] { seen.push_back(w.thumbnails.reads_as_image("/a.png")); });
    (void)w.thumbnails.reads_as_image("/a.png");
    (void)w.thumbnails.reads_as_image("/b.gif");
    EXPECT_TRUE(seen.empty());
    w.run();
    EXPECT_EQ(seen, (std::vector<std::optional<bool>>{true, true}));
}

}  // namespace
