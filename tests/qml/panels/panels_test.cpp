// The home and stats panels, and the forwarding of every panel event to the
// public callback the core handles.
#include <gtest/gtest.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QTest>
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "core/meters.h"
#include "support/image_difference.h"
#include "ui/history_graph.h"
#include "panels_fixture.h"

namespace {

using lumox::test::PanelsFixture;

QString text_of(PanelsFixture& f, const char* name) {
    QQuickItem* item = f.item(name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}
bool exists(PanelsFixture& f, const char* name) { return f.item(name) != nullptr; }

TEST(HomePanel, DefaultsShowNothingPlaying) {
    PanelsFixture f;
    f.settle(400);
    EXPECT_EQ(text_of(f, "home_title"), "No Media Playing");
    EXPECT_EQ(text_of(f, "home_artist"), "Connect your player");
    EXPECT_EQ(text_of(f, "home_elapsed"), "0:00");
    EXPECT_EQ(text_of(f, "home_length"), "0:00");
    EXPECT_EQ(text_of(f, "home_artwork_placeholder"), "♪");
    EXPECT_FALSE(exists(f, "home_artwork"));
    EXPECT_NEAR(f.item("home_art_frame")->width(), 128.8, 1e-6);
    EXPECT_NEAR(f.item("home_art_frame")->x(), (140 - 128.8) / 2, 1e-6);
    EXPECT_EQ(f.item("home_progress_fill")->width(), 0);
    EXPECT_TRUE(exists(f, "home_source_fallback_icon"));
    EXPECT_FALSE(exists(f, "home_source_icon"));
    EXPECT_FALSE(f.item("home_glow_main")->isVisible()) << "no glow while nothing plays";

    // An empty title falls back to the default text again.
    f.state().set_media_title("Song");
    f.state().set_media_artist("");
    f.settle();
    EXPECT_EQ(text_of(f, "home_title"), "Song");
    EXPECT_EQ(text_of(f, "home_artist"), "Connect your player");
    f.state().set_media_title("");
    f.settle();
    EXPECT_EQ(text_of(f, "home_title"), "No Media Playing");
}

TEST(HomePanel, RowAndCardGeometryWithAndWithoutTheCalendar) {
    PanelsFixture f;
    f.state().set_media_progress(50);
    f.settle();
    EXPECT_EQ(f.item("now_playing_card")->width(), 340);
    EXPECT_EQ(f.item("home_text_column")->x(), 158);
    EXPECT_EQ(f.item("home_text_column")->width(), 182);
    EXPECT_EQ(f.item("home_progress_fill")->width(), 91);
    EXPECT_EQ(f.item("home_divider_slot")->x(), 364);
    EXPECT_EQ(f.item("calendar_card_slot")->x(), 389);
    EXPECT_TRUE(exists(f, "home_divider"));
    // The five controls from the start of the row with spacing 18.
    const char* controls[] = {"home_seek_back", "home_previous", "home_play_pause", "home_next", "home_seek_forward"};
    const double xs[] = {0, 36, 76, 124, 164};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.item(controls[i])->x(), xs[i]) << controls[i];

    f.state().set_tab_calendar_enabled(false);
    f.state().set_media_progress(100);
    f.settle();
    EXPECT_EQ(f.item("now_playing_card")->width(), 688);
    EXPECT_EQ(f.item("home_text_column")->width(), 530);
    EXPECT_EQ(f.item("home_progress_fill")->width(), 530);
    EXPECT_FALSE(exists(f, "home_divider"));
    EXPECT_EQ(f.item("calendar_card_slot")->property("item").value<QObject*>(), nullptr);

    f.state().set_media_show_source(false);
    f.settle();
    EXPECT_FALSE(exists(f, "home_source_badge"));
}

TEST(HomePanel, ControlsAndArtRaiseTheirCallbacks) {
    PanelsFixture f;
    QQuickWindow* w = f.qml().window();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QStringList raised;
    f.state().on_media_play_pause([&] { raised << "play_pause"; });
    f.state().on_media_next([&] { raised << "next"; });
    f.state().on_media_previous([&] { raised << "previous"; });
    f.state().on_media_seek_back([&] { raised << "seek_back"; });
    f.state().on_media_seek_forward([&] { raised << "seek_forward"; });
    auto click = [&](const char* name, QPointF at) {
        QQuickItem* item = f.item(name);
        ASSERT_NE(item, nullptr) << name;
        QTest::mouseClick(w, Qt::LeftButton, {}, item->mapToScene(at).toPoint());
        f.settle();
    };
    auto centre = [&](const char* name) {
        QQuickItem* item = f.item(name);
        return QPointF(item->width() / 2, item->height() / 2);
    };
    // The art: left half previous, right half next, even while a skip shrinks it.
    f.state().set_media_info_opacity(0);
    f.settle();
    click("home_art_column", QPointF(30, 70));
    click("home_art_column", QPointF(100, 70));
    for (const char* c : {"home_seek_back", "home_previous", "home_next", "home_seek_forward"}) click(c, centre(c));
    EXPECT_EQ(raised, (QStringList{"previous", "next", "seek_back", "previous", "next", "seek_forward"}));

    // Play flips the playing state at once, then raises its callback once.
    raised.clear();
    click("home_play_pause", centre("home_play_pause"));
    EXPECT_EQ(raised, QStringList{"play_pause"});
    EXPECT_TRUE(f.state().get_media_playing());
    f.settle(900);
    EXPECT_EQ(f.item("home_art_frame")->height(), 140);
    EXPECT_TRUE(f.item("home_glow_main")->isVisible());
}

TEST(StatsPanel, ValueTextsAndCardWidths) {
    PanelsFixture f;
    f.state().set_active_tab("stats");
    struct Case {
        double cpu, memory, gpu;
        const char *cpu_text, *memory_text, *gpu_text;
    };
    const Case cases[] = {{0, 0, 0, "0%", "0%", "0%"},
                          {99.96, 12.05, 33.33, "100%", "12.1%", "33.3%"},
                          {23.44, 23.0, -1, "23.4%", "23%", "N/A"}};
    for (const Case& c : cases) {
        f.state().set_cpu_percent(c.cpu);
        f.state().set_memory_percent(c.memory);
        f.state().set_gpu_percent(c.gpu);
        f.settle();
        EXPECT_EQ(text_of(f, "stats_cpu_value"), c.cpu_text);
        EXPECT_EQ(text_of(f, "stats_memory_value"), c.memory_text);
        EXPECT_EQ(text_of(f, "stats_gpu_value"), c.gpu_text);
        // The cards fill the row with their two gaps, and differ only by their
        // headers but for a pixel at each edge: each card, and so each graph,
        // lies on whole pixels, where an opaque graph hides what lies under it.
        QQuickItem* cpu = f.item("stats_cpu");
        QQuickItem* memory = f.item("stats_memory");
        QQuickItem* gpu = f.item("stats_gpu");
        EXPECT_NEAR(cpu->width() + memory->width() + gpu->width() + 24, 688, 1e-6);
        EXPECT_NEAR(gpu->x() + gpu->width(), 688, 1e-6);
        EXPECT_NEAR(memory->width() - cpu->width(),
                    memory->property("header_width").toDouble() - cpu->property("header_width").toDouble(), 2.0);
        for (const char* card : {"stats_cpu", "stats_memory", "stats_gpu"}) {
            const QRectF box = f.item((std::string(card) + "_graph").c_str())->mapRectToScene(
                QRectF(QPointF(0, 0), f.item((std::string(card) + "_graph").c_str())->size()));
            EXPECT_EQ(box, box.toRect().toRectF()) << card << " " << c.cpu_text;
        }
        EXPECT_EQ(cpu->y(), 4);
        EXPECT_EQ(cpu->height(), 178);
        EXPECT_EQ(f.item("stats_cpu_graph")->height(), 126);
        EXPECT_NEAR(f.item("stats_cpu_graph")->width(), cpu->width() - 24, 1e-6);
    }
}

// The stats cards exist while their tab shows or slides out, and show the
// core's values and history as soon as they are built again.
TEST(StatsPanel, BuiltOnlyWhileItsTabShows) {
    PanelsFixture f;
    f.state().set_cpu_percent(42);
    f.state().set_cpu_history_line_path("M 0 50 L 100 40");
    f.state().set_cpu_history_fill_path("M 0 50 L 100 40 L 100 100 L 0 100 Z");
    struct Case {
        const char *tab, *previous;
        bool built;
    };
    const Case cases[] = {{"home", "", false}, {"stats", "home", true}, {"stats", "", true},
                          {"clock", "stats", true}, {"clock", "", false}, {"stats", "", true}};
    for (const Case& c : cases) {
        f.state().set_active_tab(c.tab);
        f.state().set_previous_tab(c.previous);
        f.settle();
        EXPECT_EQ(f.item("stats_panel") != nullptr, c.built) << c.tab << " after " << c.previous;
        if (c.built) {
            EXPECT_EQ(text_of(f, "stats_cpu_value"), "42%");
            EXPECT_NE(f.item("stats_cpu_graph")->property("line").toString(), "");
        }
    }
}

TEST(StatsPanel, UnmeasuredGpuDrawsNoHistory) {
    PanelsFixture f;
    f.state().set_active_tab("stats");
    f.state().set_gpu_history_line_path("M 0 50 L 100 40");
    f.state().set_gpu_history_fill_path("M 0 50 L 100 40 L 100 100 L 0 100 Z");
    f.state().set_gpu_percent(12);
    f.settle();
    EXPECT_NE(f.item("stats_gpu_graph")->property("line").toString(), "");
    f.state().set_gpu_percent(-1);
    f.settle();
    EXPECT_EQ(f.item("stats_gpu_graph")->property("line").toString(), "");
    EXPECT_EQ(f.item("stats_gpu_graph")->property("area").toString(), "");
}

// The history line lies on the top edge of its area however the ring
// stands: at start-up (all zeros), while it fills (zeros before the first
// samples, where fitting each path by its own bounds put the line on the floor
// and the area's edge near mid-height), flat, and full of varying samples.
TEST(StatsPanel, HistoryLineLiesOnTheAreasTopEdge) {
    PanelsFixture f;
    f.state().set_active_tab("stats");
    struct Case {
        const char* what;
        std::vector<float> samples;  // pushed onto a ring of zeros, oldest first
    };
    const Case cases[] = {
        {"start-up", {}},
        {"three samples of 10 %", {10, 10, 10}},
        {"one sample of 40 %", {40}},
        {"flat at 40 %", std::vector<float>(lumox::core::HistoryRing::kSize, 40)},
        {"full and varying", {5, 90, 33, 47, 12, 100, 0, 64, 20, 71, 8, 55, 38, 99, 1, 26, 80, 43, 17, 60}},
    };
    for (const Case& c : cases) {
        lumox::core::HistoryRing ring;
        for (float v : c.samples) ring.push(v);
        const auto [line, area] = lumox::core::build_history_path(ring);
        f.state().set_memory_history_line_path(line);
        f.state().set_memory_history_fill_path(area);
        f.settle();
        // Fitted as the graph paints them, in the box the card gives it.
        QQuickItem* graph = f.item("stats_memory_graph");
        const auto [fitted_area, fitted_line] = lumox::ui::fit_history_graph(
            graph->size(), {graph->property("area").toString(), graph->property("line").toString(), {}});
        ASSERT_TRUE(fitted_line && fitted_area) << c.what;
        // The area is the line closed along the bottom: the same points
        // first, then the box's two lower corners.
        const int n = fitted_line->elementCount();
        ASSERT_GE(fitted_area->elementCount(), n + 2) << c.what;
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(QPointF(fitted_area->elementAt(i)), QPointF(fitted_line->elementAt(i))) << c.what << " point " << i;
        EXPECT_EQ(QPointF(fitted_area->elementAt(n)), QPointF(graph->width(), graph->height())) << c.what;
        EXPECT_EQ(QPointF(fitted_area->elementAt(n + 1)), QPointF(0, graph->height())) << c.what;
    }
}

// Every event a panel raises reaches the public callback the core handles,
// with its arguments unchanged.
TEST(PanelHost, InternalCallbacksRaiseThePublicOnes) {
    PanelsFixture f;
    QStringList raised;
    auto& s = f.state();
    s.on_connect_calendar([&] { raised << "connect_calendar"; });
    s.on_calendar_month_selected([&](int m, int y) { raised << QString("month_selected %1 %2").arg(m).arg(y); });
    s.on_calendar_picker_dismissed([&] { raised << "picker_dismissed"; });
    s.on_calendar_date_picked([&](int d, int m, int y) { raised << QString("date_picked %1 %2 %3").arg(d).arg(m).arg(y); });
    s.on_calendar_date_clicked([&] { raised << "date_clicked"; });
    s.on_calendar_strip_scrolled([&](int i) { raised << QString("strip %1").arg(i); });
    s.on_media_next([&] { raised << "next"; });
    s.on_media_play_pause([&] { raised << "play_pause"; });
    s.on_media_previous([&] { raised << "previous"; });
    s.on_media_seek_back([&] { raised << "seek_back"; });
    s.on_media_seek_forward([&] { raised << "seek_forward"; });
    s.on_shelf_clear([&] { raised << "clear"; });
    s.on_shelf_copy_path([&](const QString& p) { raised << "copy " + p; });
    s.on_shelf_open_file([&](const QString& p) { raised << "open " + p; });
    s.on_shelf_remove_item([&](const QString& id) { raised << "remove " + id; });
    s.on_share_provider_cycle([&] { raised << "cycle"; });

    QQuickItem* host = f.host();
    struct Case {
        const char* signal;
        QVariantList args;
        QString expected;
    };
    const Case cases[] = {
        {"calendar_sign_in_clicked", {}, "connect_calendar"},
        {"calendar_month_chosen", {3, 2027}, "month_selected 3 2027"},
        {"calendar_picker_dismissed", {}, "picker_dismissed"},
        {"calendar_date_picked", {14, 2, 2026}, "date_picked 14 2 2026"},
        {"calendar_card_date_clicked", {}, "date_clicked"},
        {"calendar_strip_scrolled", {181}, "strip 181"},
        {"home_next_clicked", {}, "next"},
        {"home_play_pause_clicked", {}, "play_pause"},
        {"home_previous_clicked", {}, "previous"},
        {"home_seek_back_clicked", {}, "seek_back"},
        {"home_seek_forward_clicked", {}, "seek_forward"},
        {"shelf_clear_clicked", {}, "clear"},
        {"shelf_copy_clicked", {"/home/u/a b.txt"}, "copy /home/u/a b.txt"},
        {"shelf_open_clicked", {"/home/u/c.png"}, "open /home/u/c.png"},
        {"shelf_remove_clicked", {"id-7"}, "remove id-7"},
        {"share_provider_clicked", {}, "cycle"},
    };
    for (const Case& c : cases) {
        raised.clear();
        bool ok = false;
        switch (c.args.size()) {
            case 0: ok = QMetaObject::invokeMethod(host, c.signal); break;
            case 1:
                ok = c.args[0].typeId() == QMetaType::Int
                         ? QMetaObject::invokeMethod(host, c.signal, Q_ARG(int, c.args[0].toInt()))
                         : QMetaObject::invokeMethod(host, c.signal, Q_ARG(QString, c.args[0].toString()));
                break;
            case 2:
                ok = QMetaObject::invokeMethod(host, c.signal, Q_ARG(int, c.args[0].toInt()), Q_ARG(int, c.args[1].toInt()));
                break;
            case 3:
                ok = QMetaObject::invokeMethod(host, c.signal, Q_ARG(int, c.args[0].toInt()),
                                               Q_ARG(int, c.args[1].toInt()), Q_ARG(int, c.args[2].toInt()));
                break;
        }
        ASSERT_TRUE(ok) << c.signal;
        EXPECT_EQ(raised, QStringList{c.expected}) << c.signal;
    }
}

}  // namespace

// One stats update (values and histories of every card, written together
// once a second) is drawn in one frame: a card that asked for another frame
// after each update would draw the whole island twice a second.
TEST(StatsPanel, OneUpdateIsOneFrame) {
    PanelsFixture f;
    f.show("stats");
    lumox::core::HistoryRing ring;
    for (int update = 1; update <= 3; ++update) {
        ring.push(static_cast<float>(update * 20));
        const auto [line, area] = lumox::core::build_history_path(ring);
        const int frames = f.frames_for([&] {
            f.state().set_cpu_percent(update * 20);
            f.state().set_cpu_history_line_path(line);
            f.state().set_cpu_history_fill_path(area);
            f.state().set_memory_history_line_path(line);
            f.state().set_memory_history_fill_path(area);
        });
        EXPECT_EQ(frames, 1) << "update " << update;
    }
}

// On an opaque pill the card is painted in its colours laid over the pill,
// opaque, and its graph paints that colour under itself, its whole box
// opaque, so that its change each second draws nothing beneath it again; on
// a see-through pill both paint only themselves.
TEST(StatsPanel, OnAnOpaquePillTheCardAndItsGraphPaintWhatLiesUnderThem) {
    PanelsFixture f;
    f.state().set_active_tab("stats");
    f.settle();
    struct Case {
        const char* what;
        QColor pill;
        bool opaque;
    };
    const Case cases[] = {
        {"solid", QColor(10, 10, 10), true},
        {"see-through", QColor(10, 10, 10, 242), false},
    };
    const QColor fill(10, 10, 10, 242), edge(255, 255, 255, 15);
    for (const Case& c : cases) {
        f.host()->setProperty("pill_fill", c.pill);
        f.settle();
        QQuickItem* card = f.item("stats_cpu");
        auto* graph = qobject_cast<QQuickPaintedItem*>(f.item("stats_cpu_graph"));
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->opaquePainting(), c.opaque) << c.what;
        // Each of the card's colours: itself laid over the pill where the
        // pill is opaque, itself alone where it is not.
        auto laid_over_pill = [&](QColor colour) {
            QImage under(1, 1, QImage::Format_ARGB32_Premultiplied);
            under.fill(Qt::transparent);
            QPainter layers(&under);
            layers.fillRect(under.rect(), c.pill);
            layers.fillRect(under.rect(), colour);
            layers.end();
            return QColor::fromRgba(under.pixel(0, 0));
        };
        for (auto [name, own, shown] :
             {std::tuple{"fill", fill, card->property("color").value<QColor>()},
              std::tuple{"edge", edge, card->property("border").value<QObject*>()->property("color").value<QColor>()}}) {
            const QColor expected = c.opaque ? laid_over_pill(own) : own;
            EXPECT_EQ(shown.alpha(), expected.alpha()) << c.what << " " << name;
            for (auto [got, want] : {std::pair{shown.red(), expected.red()}, std::pair{shown.green(), expected.green()},
                                     std::pair{shown.blue(), expected.blue()}})
                EXPECT_NEAR(got, want, 1) << c.what << " " << name;
        }
        // The graph's pixels are those of the card over the pill.
        QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
        const auto backdrop = graph->property("backdrop").value<QList<QColor>>();
        lumox::ui::paint_history_graph(image, image.size(), {"", "", QColor("#30B0FF"), backdrop});
        const QColor pixel = QColor::fromRgba(image.pixel(20, 10));
        if (c.opaque) {
            EXPECT_NEAR(pixel.red(), laid_over_pill(fill).red(), 1) << c.what;
            EXPECT_EQ(pixel.alpha(), 255) << c.what;
        } else {
            EXPECT_EQ(pixel.alpha(), 0) << c.what;
        }
    }
}

// The graph as a card draws it, fitted from the meters' 100 x 100 box to its
// own: the line in the tint, the area under it in the tint fading from
// 56/255 at the top of the box to nothing at its foot, nothing above the
// line, and edges antialiased (without multisampling).
TEST(StatsPanel, HistoryGraphPaintsTheLineOverItsFadingArea) {
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    const QColor tint("#30B0FF");
    // Drawn from (0, 80) to (200, 0).
    lumox::ui::paint_history_graph(image, image.size(), {"M 0 80 L 100 0 L 100 100 L 0 100 Z", "M 0 80 L 100 0", tint});
    struct Probe {
        const char* where;
        QPoint at;
        int alpha_min, alpha_max;
    };
    const Probe probes[] = {
        {"on the line", {100, 40}, 230, 255},
        {"above the line", {100, 20}, 0, 0},
        {"area near the line", {100, 46}, 27, 33},   // 56 * (1 - 46/100)
        {"area near the foot", {100, 98}, 0, 3},
    };
    for (const Probe& p : probes) {
        const QColor got = image.pixelColor(p.at);
        EXPECT_GE(got.alpha(), p.alpha_min) << p.where;
        EXPECT_LE(got.alpha(), p.alpha_max) << p.where;
        if (got.alpha() > 0) {
            EXPECT_NEAR(got.blue(), tint.blue(), 12) << p.where;
        }
    }
    // Along the slanted line's upper edge some pixels are partly covered.
    int partial = 0;
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 100; ++y) {
            const int a = image.pixelColor(x, y).alpha();
            if (a > 0 && a < 200 && y < 80 - 0.4 * x - 1) ++partial;
        }
    }
    EXPECT_GT(partial, 100);
}

// The graph looks as Qt's painter draws it (the area filled with the fading
// tint, the line stroked over it) at any pixel ratio, over a backdrop or
// none: no pixel more than 3/255 apart (the two round a coverage and the
// fade's steps a little differently).
TEST(StatsPanel, HistoryGraphLooksAsThePainterDrawsIt) {
    // Sharp peaks (bevelled past the miter limit) and, at 61, one within it.
    const QString area = "M 0 70 L 10 20 L 20 85 L 35 5 L 50 80 L 61 40 L 72 80 L 100 95 L 100 100 L 0 100 Z";
    const QString line = "M 0 70 L 10 20 L 20 85 L 35 5 L 50 80 L 61 40 L 72 80 L 100 95";
    const QColor tint("#30D158");
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        for (const QList<QColor>& backdrop : {QList<QColor>{}, QList<QColor>{QColor(10, 10, 10)}}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << " backdrop " << backdrop.size());
            const QSizeF size(190, 126);
            QImage by_mask((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            by_mask.setDevicePixelRatio(ratio);
            QImage by_painter = by_mask.copy();
            const lumox::ui::HistoryGraphLook look{area, line, tint, backdrop};
            lumox::ui::paint_history_graph(by_mask, size, look);
            by_painter.fill(backdrop.isEmpty() ? QColor(Qt::transparent) : backdrop.first());
            {
                QPainter painter(&by_painter);
                const auto paths = lumox::ui::fit_history_graph(size, look);
                painter.setRenderHint(QPainter::Antialiasing);
                QLinearGradient fade(0, 0, 0, size.height());
                QColor top = tint, bottom = tint;
                top.setAlpha(56);
                bottom.setAlpha(0);
                fade.setColorAt(0, top);
                fade.setColorAt(1, bottom);
                painter.fillPath(*paths.area, fade);
                QPen pen(tint, 2.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
                pen.setMiterLimit(4);
                painter.strokePath(*paths.line, pen);
            }
            EXPECT_LE(image_difference(by_mask, by_painter).largest, 3);
        }
    }
}
