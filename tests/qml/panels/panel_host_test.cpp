// The expanded island: panel layers sliding and fading on a tab change, the
// popup state and the forwarding of the panels' events to public callbacks.
#include <gtest/gtest.h>

#include <QFile>
#include <QQuickItem>
#include <QTest>
#include <QVariantMap>

#include "panels_fixture.h"

namespace {

using lumox::test::PanelsFixture;

double x_of(PanelsFixture& f, const char* name) { return f.item(name)->x(); }
double opacity_of(PanelsFixture& f, const char* name) { return f.item(name)->opacity(); }
bool gate_open(PanelsFixture& f, const char* layer) {
    return f.item((std::string(layer) + "_gate").c_str())->isVisible();
}

// What the core does on tab_selected (the slide-end timer is the test's to run).
void switch_tab(PanelsFixture& f, const QString& to, const QString& direction) {
    f.state().set_slide_direction(direction);
    f.state().set_previous_tab(f.state().get_active_tab());
    f.state().set_active_tab(to);
}

TEST(PanelHost, LoadsWithoutWarnings) {
    PanelsFixture f;
    ASSERT_NE(f.host(), nullptr);
    f.settle(50);
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().join("\n").toStdString();
}

// Whether this process has mapped a library whose file name holds `name`.
bool library_loaded(const char* name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// The shelf's scroll bar is the one Qt Quick Controls piece of the island:
// an island opened on other tabs does not load those libraries (some
// 3.6 MiB of pages), and its shelf, once shown, has its bar. (Each case of
// this file runs in a process of its own.)
TEST(PanelHost, QuickControlsComeWithTheShelfAlone) {
    if (library_loaded("libQt6QuickTemplates2")) GTEST_SKIP() << "an earlier case of this process loaded them";
    PanelsFixture f;
    for (const char* tab : {"home", "media", "clock", "stats"}) {
        f.state().set_active_tab(tab);
        f.settle(500);
    }
    EXPECT_FALSE(library_loaded("libQt6QuickTemplates2")) << "before the shelf was shown";
    f.state().set_active_tab("drop");
    f.settle(500);
    EXPECT_NE(f.item("shelf_frame"), nullptr);
    EXPECT_TRUE(library_loaded("libQt6QuickTemplates2"));
}

TEST(PanelHost, ContentColumnRows) {
    PanelsFixture f;
    EXPECT_EQ(f.item("tab_bar")->position(), QPointF(16, 10));
    EXPECT_EQ(f.item("tab_bar")->width(), 688);
    EXPECT_EQ(f.item("panel_area")->position(), QPointF(16, 46));
    EXPECT_EQ(f.item("panel_area")->height(), 186);
    // While the pill opens the content sits above its place at partial opacity.
    f.state().set_pill_progress(0.5);
    f.state().set_pill_state("open-content-staging");
    f.settle();
    EXPECT_DOUBLE_EQ(f.item("content_layer")->y(), -5);
    EXPECT_DOUBLE_EQ(f.item("content_layer")->opacity(), 0.5);
    f.state().set_pill_state("closing-content");
    f.settle();
    EXPECT_DOUBLE_EQ(f.item("content_layer")->y(), -6);
}

TEST(PanelHost, ForwardSwitchSlidesAndFades) {
    PanelsFixture f;
    f.settle(50);
    // At rest every other layer waits 58 px to the right, transparent.
    EXPECT_EQ(x_of(f, "home_layer"), 0);
    EXPECT_EQ(x_of(f, "media_layer"), 58);
    EXPECT_EQ(x_of(f, "media_divider_layer"), 444);
    EXPECT_EQ(x_of(f, "lyrics_layer"), 486);
    EXPECT_EQ(opacity_of(f, "media_layer"), 0);
    EXPECT_FALSE(gate_open(f, "media_layer"));

    switch_tab(f, "media", "forward");
    f.settle();
    // Start of the switch: both panels shown, each still where it was.
    EXPECT_TRUE(gate_open(f, "home_layer"));
    EXPECT_TRUE(gate_open(f, "media_layer"));
    EXPECT_NEAR(x_of(f, "home_layer"), 0, 1);
    EXPECT_NEAR(x_of(f, "media_layer"), 58, 1);
    EXPECT_NEAR(opacity_of(f, "home_layer"), 1, 0.05);

    f.settle(400);
    // The fade (340 ms) is over before the slide (560 ms).
    EXPECT_EQ(opacity_of(f, "home_layer"), 0);
    EXPECT_EQ(opacity_of(f, "media_layer"), 1);
    EXPECT_GT(x_of(f, "media_layer"), 0);

    f.settle(300);
    EXPECT_EQ(x_of(f, "home_layer"), -52);
    EXPECT_EQ(x_of(f, "media_layer"), 0);
    EXPECT_EQ(x_of(f, "media_divider_layer"), 386);
    EXPECT_EQ(x_of(f, "lyrics_layer"), 428);
    EXPECT_TRUE(gate_open(f, "home_layer")) << "the old panel stays until previous_tab is cleared";

    f.state().set_previous_tab("");
    f.settle();
    EXPECT_FALSE(gate_open(f, "home_layer"));
    EXPECT_TRUE(gate_open(f, "lyrics_layer"));
}

TEST(PanelHost, BackwardSwitchMovesTheOtherWay) {
    PanelsFixture f;
    f.state().set_active_tab("stats");
    f.settle(700);
    switch_tab(f, "clock", "backward");
    f.settle(700);
    EXPECT_EQ(x_of(f, "stats_layer"), 52);
    EXPECT_EQ(x_of(f, "clock_layer"), 0);
    EXPECT_EQ(f.item("clock_layer")->y(), 12);
    EXPECT_EQ(x_of(f, "world_clock_layer"), 428);
    // Panels that take no part now wait to the left.
    EXPECT_EQ(x_of(f, "home_layer"), -58);
    EXPECT_EQ(x_of(f, "lyrics_layer"), 428 - 58);
}

TEST(PanelHost, DirectSetShowsTheNewPanelAndDropsTheOld) {
    PanelsFixture f;
    f.state().set_active_tab("drop");
    f.settle();
    EXPECT_FALSE(gate_open(f, "home_layer"));
    EXPECT_TRUE(gate_open(f, "shelf_layer"));
    f.settle(700);
    EXPECT_EQ(x_of(f, "shelf_layer"), 0);
    // An id outside the five shows no panel.
    f.state().set_active_tab("capture");
    f.settle();
    for (const char* layer : {"home_layer", "media_layer", "clock_layer", "shelf_layer", "stats_layer"})
        EXPECT_FALSE(gate_open(f, layer)) << layer;
}

TEST(PanelHost, PopupsOpenOneAtATimeAboveOneBackdrop) {
    PanelsFixture f;
    QQuickItem* host = f.host();
    auto invoke = [&](const char* signal, const QVariant& arg) {
        QMetaObject::invokeMethod(host, signal, Q_ARG(QVariant, arg));
        f.settle();
    };
    auto backdrop = [&] { return f.item("menu_backdrop_slot")->property("item").value<QObject*>() != nullptr; };
    EXPECT_FALSE(backdrop());

    // A right press on the third shelf row at (10, 20).
    f.state().set_keep_awake_menu_open(true);
    invoke("shelf_row_menu_requested",
           QVariantMap{{"id", "a1"}, {"path", "/tmp/a.txt"}, {"index", 2}, {"x", 10.0}, {"y", 20.0}});
    EXPECT_EQ(f.state().get_menu_x(), 490);
    EXPECT_EQ(f.state().get_menu_y(), 52);
    EXPECT_EQ(f.state().get_shelf_menu_id(), "a1");
    EXPECT_EQ(f.state().get_shelf_menu_path(), "/tmp/a.txt");
    EXPECT_EQ(f.state().get_shelf_menu_index(), 2);
    EXPECT_TRUE(f.state().get_shelf_item_menu_open());
    EXPECT_FALSE(f.state().get_keep_awake_menu_open());
    EXPECT_TRUE(backdrop());

    // Outside the rows: no row index; id and path keep their values.
    invoke("shelf_panel_menu_requested", QVariantMap{{"x", 30.0}, {"y", 40.0}});
    EXPECT_EQ(f.state().get_shelf_menu_index(), -1);
    EXPECT_EQ(f.state().get_shelf_menu_id(), "a1");
    EXPECT_EQ(f.state().get_menu_x(), 30);

    // Two flags at once: one backdrop; it stays while one is still open.
    f.state().set_notch_menu_open(true);
    f.settle();
    EXPECT_TRUE(backdrop());
    f.state().set_shelf_item_menu_open(false);
    f.settle();
    EXPECT_TRUE(backdrop());
    f.state().set_notch_menu_open(false);
    f.settle();
    EXPECT_FALSE(backdrop());
}

TEST(PanelHost, PillTouchAreaOpensAndClosesThePillMenu) {
    PanelsFixture f;
    QQuickWindow* w = f.qml().window();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // The panel area is empty below the tab bar's right group; the pill starts at x 12.
    QTest::mousePress(w, Qt::RightButton, {}, QPoint(12 + 500, 236));
    QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(12 + 500, 236));
    f.settle();
    EXPECT_TRUE(f.state().get_notch_menu_open());
    // The menu position is in pill coordinates; the pill hangs at y -1.
    const QPointF pill = f.host()->mapToScene(QPointF(0, 0));
    EXPECT_EQ(pill, QPointF(12, -1));
    EXPECT_EQ(f.state().get_menu_x(), 500);
    EXPECT_EQ(f.state().get_menu_y(), 237);
    // A click on the backdrop closes every menu.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(100, 100));
    f.settle();
    EXPECT_FALSE(f.state().get_notch_menu_open());
}

}  // namespace
