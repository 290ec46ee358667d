#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <QQmlEngine>

#include "core/clock_tick.h"
#include "panels_fixture.h"
#include "ui/island_image_provider.h"
#include "ui/layout/path_fit.h"
#include "ui/wave_lines.h"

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

// The media tab shown while music plays with the waveform on; its lines.
static lumox::ui::WaveLines* show_waveform_playing(PanelsFixture& f) {
    f.state().set_media_playing(true);
    f.state().set_media_show_waveform(true);
    f.show("media");
    f.settle(400);
    return qobject_cast<lumox::ui::WaveLines*>(f.item("media_wave_lines"));
}

// The waveform strip while music plays: its three lines are the island's
// three paths, painted together as one small picture (no shape re-reads its
// path text at each step), and one step of all three is one frame.
TEST(MediaInIsland, WaveformLinesArePaintedFromTheThreePathsOneFrameAStep) {
    PanelsFixture f;
    auto& s = f.state();
    lumox::ui::WaveLines* lines = show_waveform_playing(f);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->height(), 32);
    const QQuickItem* strip = f.item("media_wave_strip");
    ASSERT_NE(strip, nullptr);
    for (const QQuickItem* child : strip->childItems())
        EXPECT_STRNE(child->metaObject()->className(), "QQuickShape") << "a shape re-reads its path at each step";
    for (float phase : {0.08f, 0.16f, 0.24f}) {
        const QString p1 = lumox::core::build_wave_path(7, 1.3f, phase, 0.25f);
        const QString p2 = lumox::core::build_wave_path(10, 2.1f, -1.2f * phase, 0.3f);
        const QString p3 = lumox::core::build_wave_path(5, 2.8f, 1.5f * phase, 0.15f);
        const int frames = f.frames_for([&] {
            s.set_waveform_path_1(p1);
            s.set_waveform_path_2(p2);
            s.set_waveform_path_3(p3);
        });
        EXPECT_EQ(frames, 1) << "phase " << phase;
        EXPECT_EQ(lines->look()[0].path, p1);
        EXPECT_EQ(lines->look()[1].path, p2);
        EXPECT_EQ(lines->look()[2].path, p3);
    }
    EXPECT_EQ(lines->look()[2].stroke, QColor(QStringLiteral("#BFFFFFFF")));
    EXPECT_EQ(lines->look()[1].width, 2);
}

// Closed, the island draws no frame for the waveform: the lines hold the
// paths they showed. Shown again they show the island's latest paths.
TEST(MediaInIsland, ClosedTheWaveformHoldsAndOpenedItShowsTheLatestPaths) {
    PanelsFixture f;
    auto& s = f.state();
    lumox::ui::WaveLines* lines = show_waveform_playing(f);
    ASSERT_NE(lines, nullptr);
    const QString shown = lumox::core::build_wave_path(7, 1.3f, 0.08f, 0.25f);
    f.frames_for([&] { s.set_waveform_path_1(shown); });
    f.frames_for([&] { s.set_content_visible(false); });
    QString latest;
    for (float phase : {0.16f, 0.24f, 0.32f}) {
        latest = lumox::core::build_wave_path(7, 1.3f, phase, 0.25f);
        s.set_waveform_path_1(latest);
        EXPECT_EQ(f.frames_during(100), 0) << "phase " << phase;
        EXPECT_EQ(lines->look()[0].path, shown);
    }
    EXPECT_GT(f.frames_for([&] { s.set_content_visible(true); }), 0);
    EXPECT_EQ(lines->look()[0].path, latest);
}

// The lines' box (344 x 32) is squeezed to the item: a flat line at y 16 of
// the box lies at half the item's height whatever that is, the pen keeps its
// width, and a path that cannot be read is left out.
TEST(WaveLines, PaintsEachPathSqueezedToTheItem) {
    struct Case {
        int height;
        const char* path;
        bool drawn;
    };
    const Case cases[] = {
        {32, "M 0 16 L 344 16", true},
        {16, "M 0 16 L 344 16", true},
        {8, "M 0 16 L 344 16", true},
        {32, "M 0 16 Q 344 16", false},
    };
    for (const Case& c : cases) {
        QImage image(344, c.height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        lumox::ui::paint_wave_lines(image, image.size(),
                                    {{{QString::fromLatin1(c.path), Qt::white, 2}, {{}, Qt::white, 2}, {}}});
        const int mid = c.height / 2;
        EXPECT_EQ(qAlpha(image.pixel(172, mid)) > 200, c.drawn) << c.height << " " << c.path;
        EXPECT_EQ(qAlpha(image.pixel(172, mid - 1)) > 200, c.drawn) << "the pen keeps its width " << c.height;
        if (c.height > 4) {
            EXPECT_EQ(qAlpha(image.pixel(172, 0)), 0) << c.height;
        }
    }
}

// The item shows the picture of its lines, at any pixel ratio.
TEST(WaveLines, TheItemShowsThePictureOfItsLines) {
    lumox::ui::WaveLines item;
    item.setSize(QSizeF(344, 32));
    item.set_path_1(lumox::core::build_wave_path(7, 1.3f, 0.5f, 0.25f));
    item.set_path_3(lumox::core::build_wave_path(5, 2.8f, 0.75f, 0.15f));
    item.set_stroke_1(QColor(QStringLiteral("#60FFFFFF")));
    item.set_stroke_3(Qt::white);
    item.set_width_1(2);
    item.set_width_3(2.5);
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        auto canvas = [&] {
            QImage image((QSizeF(344, 32) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            return image;
        };
        QImage through_item = canvas(), direct = canvas();
        {
            QPainter painter(&through_item);
            item.paint(&painter);
        }
        lumox::ui::paint_wave_lines(direct, item.size(), item.look());
        EXPECT_EQ(through_item, direct) << ratio;
    }
}

// The three lines as the media tab moves them look as Qt's painter strokes
// them (square caps, bevel joins, one over the other), within 3/255, with
// the strip opening and at any pixel ratio.
TEST(WaveLines, LookAsThePainterStrokesThem) {
    for (const float phase : {0.08f, 1.6f, 4.0f}) {
        const lumox::ui::WaveLinesLook look{{
            {lumox::core::build_wave_path(7, 1.3f, phase, 0.25f), QColor(QStringLiteral("#26FFFFFF")), 1.5},
            {lumox::core::build_wave_path(10, 2.1f, -1.2f * phase, 0.3f), QColor(QStringLiteral("#60FFFFFF")), 2},
            {lumox::core::build_wave_path(5, 2.8f, 1.5f * phase, 0.15f), QColor(QStringLiteral("#BFFFFFFF")), 2.5},
        }};
        for (const double height : {32.0, 20.0, 5.0}) {
            for (const qreal ratio : {1.0, 1.25, 2.0}) {
                SCOPED_TRACE(testing::Message() << "phase " << phase << " height " << height << " ratio " << ratio);
                QImage lines((QSizeF(344, height) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
                lines.setDevicePixelRatio(ratio);
                lines.fill(Qt::transparent);
                QImage by_painter = lines.copy();
                lumox::ui::paint_wave_lines(lines, QSizeF(344, height), look);
                {
                    QPainter painter(&by_painter);
                    painter.setRenderHint(QPainter::Antialiasing);
                    const QTransform squeeze = QTransform::fromScale(1, height / 32);
                    for (const lumox::ui::WaveLine& line : look) {
                        const auto path = lumox::ui::painter_path(line.path);
                        ASSERT_TRUE(path);
                        painter.strokePath(squeeze.map(*path), QPen(line.stroke, line.width, Qt::SolidLine,
                                                                    Qt::SquareCap, Qt::BevelJoin));
                    }
                }
                int largest = 0, drawn = 0;
                for (int y = 0; y < lines.height(); ++y)
                    for (int x = 0; x < lines.width(); ++x) {
                        largest = std::max(largest, std::abs(qAlpha(lines.pixel(x, y)) - qAlpha(by_painter.pixel(x, y))));
                        drawn += qAlpha(lines.pixel(x, y)) > 0;
                    }
                EXPECT_LE(largest, 3);
                EXPECT_GT(drawn, lines.width()) << "something is drawn";
            }
        }
    }
}
