#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <QQmlEngine>

#include "panels_fixture.h"
#include "ui/island_image_provider.h"

using lumox::test::PanelsFixture;
using lumox::test::centre_of;

// The media tab's panel reads the island's properties and its buttons reach
// the island's callbacks.
TEST(MediaInIsland, BindsTheIslandAndForwardsTheButtons) {
    PanelsFixture f;
    auto& s = f.state();
    QQmlEngine* engine = qmlEngine(f.qml().root());
    ASSERT_NE(engine, nullptr);
    lumox::ui::install_island_image_provider(*engine, &s);
    s.set_active_tab("media");
    s.set_media_title("Island Song");
    s.set_media_artist("Island Band");
    s.set_media_album("Island Album");
    s.set_media_source_name("mpv");
    s.set_media_elapsed_text("0:42");
    s.set_media_length_text("3:20");
    s.set_media_progress(21);
    QImage art(64, 64, QImage::Format_RGB32);
    art.fill(QColor(200, 40, 40));
    s.set_album_art(art);
    s.set_has_album_art(true);
    QQuickWindow* window = f.qml().window();
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    f.settle(700);
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().join("\n").toStdString();

    QQuickItem* panel = f.item("media_panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(f.item("media_title_text")->property("text").toString(), "Island Song");
    EXPECT_EQ(f.item("media_subtitle_text")->property("text").toString(), "Island Band • mpv");
    EXPECT_EQ(f.item("media_album_text")->property("text").toString(), "Island Album");
    EXPECT_EQ(f.item("media_elapsed_text")->property("text").toString(), "0:42");
    EXPECT_NEAR(f.item("media_progress_fill")->width(), 0.21 * 216, 1e-6);
    ASSERT_NE(f.item("media_album_art"), nullptr);
    EXPECT_EQ(f.item("media_album_art")->property("status").toInt(), 1);  // Image.Ready
    // The panel stands at the start of the panel area while its tab is active.
    EXPECT_NEAR(panel->mapToItem(f.item("panel_area"), QPointF(0, 0)).x(), 0, 0.5);

    int play_pause = 0, next = 0, previous = 0, back = 0, forward = 0;
    s.on_media_play_pause([&] { ++play_pause; });
    s.on_media_next([&] { ++next; });
    s.on_media_previous([&] { ++previous; });
    s.on_media_seek_back([&] { ++back; });
    s.on_media_seek_forward([&] { ++forward; });
    for (const char* name : {"media_play_button", "media_next_button", "media_previous_button",
                             "media_seek_back_button", "media_seek_forward_button"}) {
        QTest::mouseClick(window, Qt::LeftButton, {}, centre_of(f.item(name)));
        f.settle(30);
    }
    EXPECT_EQ(std::vector<int>({play_pause, next, previous, back, forward}), std::vector<int>({1, 1, 1, 1, 1}));
    // The play button flipped the island's own flag (one property, two names).
    EXPECT_TRUE(s.get_media_playing());
    // ... and the core's later writes still reach the panel.
    s.set_media_playing(false);
    f.settle(30);
    EXPECT_FALSE(panel->property("playing").toBool());
    EXPECT_NE(f.item("media_play_glyph"), nullptr);
}
