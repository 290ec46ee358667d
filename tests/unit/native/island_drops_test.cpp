// The island window's drop filter, fed with synthesized drag events under
// the drop settings of a temporary settings.json.
#include "native/island_drops.h"

#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>
#include <QWindow>
#include <optional>
#include <string>
#include <vector>

#include "settings/store.h"
#include "support/fake_platform.h"

namespace lumox::native {
namespace {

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

TEST(IslandDrops, OnlyLocalFilesAreTakenAndListedEscaped) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/a b.png"), QUrl("https://example.com/x.png"),
                  QUrl::fromLocalFile("/tmp/say \"hi\"\\.txt")});
    const QStringList paths = local_file_paths(&data);
    EXPECT_EQ(paths, (QStringList{"/tmp/a b.png", "/tmp/say \"hi\"\\.txt"}));
    EXPECT_EQ(quoted_path_list(paths), R"(["/tmp/a b.png", "/tmp/say \"hi\"\\.txt"])");
    QMimeData text;
    text.setText("just text");
    EXPECT_TRUE(local_file_paths(&text).isEmpty());
    EXPECT_EQ(quoted_path_list({}), "[]");
}

struct Seen {
    int open_tab = 0;
    std::vector<bool> zones;
    int cleared = 0;
    std::optional<std::pair<QStringList, bool>> dropped;
};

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
        files.setUrls({QUrl::fromLocalFile("/tmp/one.png"), QUrl::fromLocalFile("/tmp/two.txt")});
        text.setText("no files");
    }
    void settings_json(const std::string& json) {
        test::write_file(settings::settings_path(), json);
        settings::reset_settings_caches();
    }
    ~DropFilter() override { settings::reset_settings_caches(); }

    // Each answers whether the drag was accepted (copy) and whether the
    // filter took the event from the window.
    std::pair<bool, bool> enter(int x, const QMimeData& data) {
        QDragEnterEvent e(QPoint(x, 20), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        const bool taken = filter->eventFilter(&window, &e);
        return {e.isAccepted() && e.dropAction() == Qt::CopyAction, taken};
    }
    bool move(int x, const QMimeData& data) {
        QDragMoveEvent e(QPoint(x, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        filter->eventFilter(&window, &e);
        return e.isAccepted();
    }
    bool drop(int x, const QMimeData& data) {
        QDropEvent e(QPointF(x, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        filter->eventFilter(&window, &e);
        return e.isAccepted();
    }

    test::FakePlatform fx;
    QWindow window;
    IslandDropFilter* filter = nullptr;
    QMimeData files, text;
    Seen seen;
};

TEST_F(DropFilter, AFileDragLightsTheZonesAndADropHandsTheFilesOn) {
    settings_json(R"({"drop":{"enabled":true,"auto_expand":true}})");
    EXPECT_EQ(enter(100, files), (std::pair{true, true}));
    EXPECT_EQ(seen.open_tab, 1) << "the shelf tab opens as soon as the drag enters";
    EXPECT_TRUE(move(400, files));
    EXPECT_TRUE(move(176, files));
    EXPECT_EQ(seen.open_tab, 1) << "only on entering";
    EXPECT_EQ(seen.zones, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(drop(177, files));
    ASSERT_TRUE(seen.dropped);
    EXPECT_EQ(seen.dropped->first, (QStringList{"/tmp/one.png", "/tmp/two.txt"}));
    EXPECT_FALSE(seen.dropped->second);
    QDragLeaveEvent leave;
    filter->eventFilter(&window, &leave);
    EXPECT_EQ(seen.cleared, 1);
}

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
        const QMimeData& data = c.file_drag ? files : text;
        EXPECT_FALSE(enter(100, data).first) << c.settings;
        EXPECT_FALSE(move(300, data)) << c.settings;
        EXPECT_FALSE(drop(300, data)) << c.settings;
        EXPECT_EQ(seen.open_tab, 0);
        EXPECT_TRUE(seen.zones.empty());
        EXPECT_FALSE(seen.dropped) << c.settings;
    }
}

TEST_F(DropFilter, WithoutAutoExpandTheTabStays) {
    settings_json(R"({"drop":{"enabled":true,"auto_expand":false}})");
    EXPECT_TRUE(enter(500, files).first);
    EXPECT_EQ(seen.open_tab, 0);
    EXPECT_TRUE(drop(50, files));
    ASSERT_TRUE(seen.dropped);
    EXPECT_TRUE(seen.dropped->second) << "dropped in the share zone";
}

}  // namespace
}  // namespace lumox::native
