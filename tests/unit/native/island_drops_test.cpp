// The island window's drop filter, fed with synthesized drag events and
// drops from a fake platform under the drop settings of a temporary
// settings.json.
#include "native/island_drops.h"

#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QMimeData>
#include <QWindow>
#include <optional>
#include <string>
#include <vector>

#include "settings/store.h"
#include "support/fake_platform.h"

namespace lumox::native {
namespace {

// The content box is 744 wide and centred, so a 1000-pixel window leaves (1000 - 744) / 2 = 128 on
// its left and the zone ends at 128 + 176 = 304. That edge belongs to the zone, while 176.5 in a
// 744-pixel window is already outside. There is no lower bound: -20 still counts as share.
TEST(IslandDrops, ShareZoneIsTheFirst176PixelsOfTheCentredContentBox) {
    const struct {
        double x, window_width;
        bool share;
    } cases[] = {
        {176, 744, true}, {176.5, 744, false}, {0, 744, true}, {-20, 744, true},
        {304, 1000, true},  // the box starts at 128 in a 1000-pixel window
        {305, 1000, false}, {500, 744, false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_over_share_zone(c.x, c.window_width), c.share) << c.x << " in " << c.window_width;
}

// Lines may end in CRLF or LF, or the last one in nothing. Comment lines, empty lines and web
// addresses yield no path, blanks around an entry are trimmed and percent codes are decoded. In
// the printed list a quote or backslash inside a path gets a backslash before it.
TEST(IslandDrops, OnlyLocalFilesOfTheListAreTakenAndListedEscaped) {
    const struct {
        const char* uri_list;
        QStringList paths;
    } cases[] = {
        {"file:///tmp/a%20b.png\r\nhttps://example.com/x.png\r\nfile:///tmp/say%20%22hi%22%5C.txt\r\n",
         {"/tmp/a b.png", "/tmp/say \"hi\"\\.txt"}},
        {"# a comment\n\n  file:///tmp/lf%20only  \nfile:///tmp/last", {"/tmp/lf only", "/tmp/last"}},
        {"just text", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(local_file_paths(QByteArray(c.uri_list)), c.paths) << c.uri_list;
    EXPECT_EQ(quoted_path_list({"/tmp/a b.png", "/tmp/say \"hi\"\\.txt"}), R"(["/tmp/a b.png", "/tmp/say \"hi\"\\.txt"])");
    EXPECT_EQ(quoted_path_list({}), "[]");
}

// A drag's data as a drag source offers it: its formats, and a count of
// the reads of its data (each one a round trip to the source).
class OfferedData : public QMimeData {
public:
    explicit OfferedData(QStringList formats) : formats_(std::move(formats)) {}
    // QMimeData answers hasFormat() from this list, so a filter can tell a file drag from a text
    // drag without touching the data.
    QStringList formats() const override { return formats_; }
    // Mutable because retrieveData() is const and still has to count.
    mutable int reads = 0;

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        ++reads;
        return QMimeData::retrieveData(format, type);
    }

private:
    QStringList formats_;
};

// What the filter's routes have reported so far. The optional tells no drop at all from a drop
// with an empty list.
struct Seen {
    int open_tab = 0;
    std::vector<bool> zones;
    int cleared = 0;
    std::optional<std::pair<QStringList, bool>> dropped;
};

const char kTwoFiles[] = "file:///tmp/one.png\r\nfile:///tmp/two.txt\r\n";

// Drags reach the filter as Qt events passed straight to eventFilter(), while drops go through the
// handler the fake platform holds for the window. The routes write into seen, which tests may
// reset in place between cases.
class DropFilter : public ::testing::Test {
protected:
    DropFilter() {
        window.resize(744, 244);
        filter = new IslandDropFilter(&window, DropRoutes{
                                                   [this] { ++seen.open_tab; },
                                                   [this](bool share) { seen.zones.push_back(share); },
                                                   [this] { ++seen.cleared; },
                                                   [this](const QStringList& p, bool share) { seen.dropped.emplace(p, share); },
                                               });
    }
    void settings_json(const std::string& json) {
        test::write_file(settings::settings_path(), json);
        // Without the reset, settings cached earlier could hide the file just written.
        settings::reset_settings_caches();
    }
    // The caches outlive the fixture, so they are emptied to keep one test's drop settings from
    // reaching the next.
    ~DropFilter() override { settings::reset_settings_caches(); }

    // Each answers whether the drag was accepted (copy) and whether the
    // filter took the event from the window.
    std::pair<bool, bool> enter(int x, const QMimeData& data) {
        // The source offers both copy and move, so acceptance alone does not show which one the
        // filter settled on; the drop action is checked as well.
        QDragEnterEvent e(QPoint(x, 20), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        const bool taken = filter->eventFilter(&window, &e);
        return {e.isAccepted() && e.dropAction() == Qt::CopyAction, taken};
    }
    bool move(int x, const QMimeData& data) {
        QDragMoveEvent e(QPoint(x, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        filter->eventFilter(&window, &e);
        return e.isAccepted();
    }
    // A drop from the platform: whether its list is to be read, then (when
    // read) whether the drop was taken.
    std::pair<bool, bool> drop(const platform::DropReading& reading) {
        // Neither handler call carries a position, so the share flag of a drop comes from the last
        // enter or move before it.
        platform::DropHandler& handler = fx.drops->handlers.at(&window);
        if (!handler.dropped()) return {false, false};
        return {true, handler.read(reading)};
    }

    test::FakePlatform fx;
    QWindow window;
    IslandDropFilter* filter = nullptr;
    // The two drags differ in text/uri-list, which marks a drag of files. Neither holds real data;
    // the list of a drop comes from the DropReading.
    OfferedData files{{"text/uri-list", "text/plain"}}, text{{"text/plain"}};
    Seen seen;
};

// The window is 744 wide, so the content box starts at 0 and the zone ends at 176. The points 100,
// 400, 176 and 177 fall in, out, in and out, which gives the four zone reports expected below.
TEST_F(DropFilter, AFileDragLightsTheZonesAndADropHandsTheFilesOn) {
    settings_json(R"({"drop":{"enabled":true,"auto_expand":true}})");
    EXPECT_EQ(enter(100, files), (std::pair{true, true}));
    EXPECT_EQ(seen.open_tab, 1) << "the shelf tab opens as soon as the drag enters";
    EXPECT_TRUE(move(400, files));
    EXPECT_TRUE(move(176, files));
    EXPECT_EQ(seen.open_tab, 1) << "only on entering";
    EXPECT_TRUE(move(177, files));
    EXPECT_EQ(seen.zones, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(files.reads, 0) << "a drag is judged by what it offers; its data is read at the drop";
    EXPECT_EQ(drop({kTwoFiles, ""}), (std::pair{true, true}));
    ASSERT_TRUE(seen.dropped);
    EXPECT_EQ(seen.dropped->first, (QStringList{"/tmp/one.png", "/tmp/two.txt"}));
    EXPECT_FALSE(seen.dropped->second) << "dropped at the drag's last point, 177";
    QDragLeaveEvent leave;
    filter->eventFilter(&window, &leave);
    // One clear in all, counted over both the drop and the leave that follows it.
    EXPECT_EQ(seen.cleared, 1);
}

// The first case offers files while drops are turned off, the second offers plain text while they
// are on. Either reason is enough to refuse both the enter and the move.
TEST_F(DropFilter, RefusedDragsShowNoDropAndDoNothing) {
    struct Case {
        const char* settings;
        bool file_drag;
    } cases[] = {
        {R"({"drop":{"enabled":false,"auto_expand":true}})", true},
        {R"({"drop":{"enabled":true,"auto_expand":true}})", false},  // text, no files
    };
    for (const Case& c : cases) {
        settings_json(c.settings);
        seen = {};
        const OfferedData& data = c.file_drag ? files : text;
        EXPECT_FALSE(enter(100, data).first) << c.settings;
        EXPECT_FALSE(move(300, data)) << c.settings;
        EXPECT_EQ(data.reads, 0);
        if (!c.file_drag) continue;  // a source that was refused does not drop
        // The first false is the answer of dropped(), so the helper returns before handing over
        // the reading.
        EXPECT_EQ(drop({kTwoFiles, ""}), (std::pair{false, false})) << "not even read: " << c.settings;
        EXPECT_EQ(seen.open_tab, 0);
        EXPECT_TRUE(seen.zones.empty());
        EXPECT_FALSE(seen.dropped) << c.settings;
    }
}

// auto_expand governs just the opening of the tab; the drop is still taken. The drag enters at
// 500, outside the zone, and moves to 50, so the later point makes it a share.
TEST_F(DropFilter, WithoutAutoExpandTheTabStays) {
    settings_json(R"({"drop":{"enabled":true,"auto_expand":false}})");
    EXPECT_TRUE(enter(500, files).first);
    EXPECT_EQ(seen.open_tab, 0);
    EXPECT_TRUE(move(50, files));
    EXPECT_EQ(drop({kTwoFiles, ""}), (std::pair{true, true}));
    ASSERT_TRUE(seen.dropped);
    EXPECT_TRUE(seen.dropped->second) << "dropped in the share zone";
}

// The first reading carries an error in place of a list. The second was read without error but
// names a web address, which leaves 0 paths. Both get as far as being read and are then refused,
// so the expected pair is true, false.
TEST_F(DropFilter, AListThatCouldNotBeReadOrHoldsNoLocalFileIsRefusedWithItsReason) {
    settings_json(R"({"drop":{"enabled":true,"auto_expand":false}})");
    const struct {
        platform::DropReading reading;
        const char* line;
    } cases[] = {
        {{"", "the drag source did not answer within 5 s"},
         "[IDropTarget] Drop: extract_paths error: the drag source did not answer within 5 s"},
        {{"https://example.com/a.png\r\n", ""}, "[IDropTarget] Drop: extracted 0 paths: []"},
    };
    for (const auto& c : cases) {
        seen = {};
        EXPECT_TRUE(enter(400, files).first);
        // Capturing starts after the enter, so the lines looked for below must come from the drop
        // itself.
        testing::internal::CaptureStdout();
        EXPECT_EQ(drop(c.reading), (std::pair{true, false})) << c.line;
        const std::string out = testing::internal::GetCapturedStdout();
        // The added newline pins the end of the line, so extra text after the reason would fail
        // the test.
        EXPECT_NE(out.find(std::string(c.line) + "\n"), std::string::npos) << out;
        EXPECT_NE(out.find("[IDropTarget] Drop at ("), std::string::npos) << out;
        EXPECT_FALSE(seen.dropped);
    }
}

}  // namespace
}  // namespace lumox::native
