// Geometry of the pill body: size fallback, centring, shapes, fill, corner
// radii, auto-hide and the published hit rectangle.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>
#include <QTimer>

#include "support/animation_clock.h"
#include "support/qml_fixture.h"
#include "ui/vedudo_window.h"

using lumox::test::AnimationClock;
using lumox::test::QmlFixture;
using lumox::ui::VedudoWindow;

namespace {

double prop(QObject* o, const char* name) { return o->property(name).toDouble(); }

}  // namespace

TEST(PillBody, SizeFallbackAndCentring) {
    struct Case {
        double idle_w, idle_h, pill_w, pill_h;
        bool expanded;
        double w, h, x;
    };
    const Case cases[] = {
        {260, 38, 0, 0, false, 260, 38, 242},    // collapsed at rest
        {260, 38, 0, 0, true, 720, 244, 12},     // expanded without animation values
        {260, 38, 500, 0, true, 500, 244, 122},  // each axis falls back on its own
        {260, 38, 0, 100, false, 260, 100, 242},
        {800, 38, 0, 0, false, 800, 38, 12},     // wider window keeps the pill centred
        {800, 38, 0, 0, true, 720, 244, 52},
        {260, 38, -5, -5, false, 260, 38, 242},  // negative sizes count as unset
    };
    for (const Case& c : cases) {
        VedudoWindow state;
        state.set_idle_width(c.idle_w);
        state.set_idle_height(c.idle_h);
        state.set_pill_width(c.pill_w);
        state.set_pill_height(c.pill_h);
        state.set_expanded(c.expanded);
        QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
        QQuickItem* pill = qml.item("pill_layer");
        ASSERT_NE(pill, nullptr);
        EXPECT_DOUBLE_EQ(pill->width(), c.w) << c.idle_w << " " << c.pill_w << " " << c.expanded;
        EXPECT_DOUBLE_EQ(pill->height(), c.h) << c.idle_h << " " << c.pill_h;
        EXPECT_DOUBLE_EQ(pill->x(), c.x) << c.idle_w << " " << c.expanded;
        EXPECT_DOUBLE_EQ(state.get_hit_width(), c.w);
        EXPECT_DOUBLE_EQ(state.get_hit_height(), c.h);
    }
}

TEST(PillBody, ShapesRadiiAndFill) {
    struct Case {
        const char* shape;
        const char* mode;
        double opacity, border_radius, pill_radius;
        double y, top_radius, bottom_radius;
        int alpha;
        int corner_pieces;
    };
    const Case cases[] = {
        {"floating", "transparent", 0.95, 20, 0, 8, 19, 19, 242, 0},  // radius capped at half height
        {"edge", "transparent", 0.95, 10, 0, -1, 0, 10, 242, 0},
        {"curved", "solid", 0.3, 10, 0, -1, 0, 10, 255, 4},           // solid ignores the opacity
        {"curved", "transparent", 1.2, 40, 0, -1, 0, 19, 255, 4},     // opacity clamped
        {"edge", "transparent", -0.5, 10, 30, -1, 0, 30, 0, 0},       // animated radius wins
        {"CURVED", "transparent", 0.5, 10, 0, -1, 0, 10, 127, 0},     // no such shape: square top, no pieces
    };
    for (const Case& c : cases) {
        VedudoWindow state;
        state.set_pill_shape(c.shape);
        state.set_appearance_mode(c.mode);
        state.set_notch_opacity(c.opacity);
        state.set_border_radius(c.border_radius);
        state.set_pill_radius(c.pill_radius);
        QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
        QObject* root = qml.root();
        EXPECT_DOUBLE_EQ(qml.item("pill_layer")->y(), c.y) << c.shape;
        EXPECT_DOUBLE_EQ(state.get_hit_y(), c.y) << c.shape;
        EXPECT_DOUBLE_EQ(prop(root, "top_radius"), c.top_radius) << c.shape;
        EXPECT_DOUBLE_EQ(prop(root, "bottom_radius"), c.bottom_radius) << c.shape;
        const QColor fill = root->property("pill_fill").value<QColor>();
        EXPECT_EQ(fill.alpha(), c.alpha) << c.shape << " " << c.opacity;
        EXPECT_EQ(fill.rgb() & 0xFFFFFF, 0x0A0A0Au);
        int pieces = 0;
        for (const char* name : {"curved_corner_fill_left", "curved_corner_line_left", "curved_corner_fill_right",
                                 "curved_corner_line_right"})
            pieces += qml.item(name) != nullptr;
        EXPECT_EQ(pieces, c.corner_pieces) << c.shape;
    }
}

TEST(PillBody, CurvedCornersFollowThePill) {
    VedudoWindow state;
    state.set_pill_shape("curved");
    QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
    EXPECT_DOUBLE_EQ(qml.item("curved_corner_fill_left")->x(), 231);
    EXPECT_DOUBLE_EQ(qml.item("curved_corner_fill_right")->x(), 501);
    EXPECT_DOUBLE_EQ(qml.item("curved_corner_fill_left")->y(), 0);
    state.set_pill_width(720);
    state.set_pill_height(244);
    QmlFixture::process();
    EXPECT_DOUBLE_EQ(qml.item("curved_corner_fill_left")->x(), 1);
    EXPECT_DOUBLE_EQ(qml.item("curved_corner_line_right")->x(), 731);
}

TEST(PillBody, AutoHideSlidesAndFadesOut) {
    AnimationClock clock;  // the fade's midpoint is looked at, so time moves only on request
    VedudoWindow state;
    QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
    QQuickItem* pill = qml.item("pill_layer");
    state.set_auto_hide(true);
    // While it fades the pill still takes the pointer.
    clock.advance_by(60);
    EXPECT_GT(pill->opacity(), 0);
    EXPECT_LT(pill->opacity(), 1);
    EXPECT_DOUBLE_EQ(state.get_hit_width(), 260);
    EXPECT_LT(pill->y(), -1);
    clock.advance_by(400);
    EXPECT_DOUBLE_EQ(pill->opacity(), 0);
    EXPECT_DOUBLE_EQ(pill->y(), -48);  // -10 - 38
    EXPECT_DOUBLE_EQ(state.get_hit_width(), 0);
    EXPECT_DOUBLE_EQ(state.get_hit_height(), 0);
    EXPECT_DOUBLE_EQ(state.get_hit_y(), -48);

    // Hovered (or expanded, or auto-hide off): back into view.
    for (auto set : {&VedudoWindow::set_pill_hovered, &VedudoWindow::set_expanded, &VedudoWindow::set_auto_hide}) {
        const bool value = set != &VedudoWindow::set_auto_hide;
        (state.*set)(value);
        clock.advance_by(400);
        EXPECT_DOUBLE_EQ(pill->opacity(), 1);
        EXPECT_DOUBLE_EQ(pill->y(), -1);
        EXPECT_GT(state.get_hit_width(), 0);
        (state.*set)(!value);
        clock.advance_by(400);
        EXPECT_DOUBLE_EQ(pill->opacity(), 0);
    }
}

namespace {

// Runs the event loop until `done` holds or 5 s have passed; answers `done`.
template <class Done>
bool process_until(Done done) {
    for (int waited = 0; waited < 5000 && !done(); waited += 10) QmlFixture::process(10);
    return done();
}

// Waits until the expanded content is built: it is built between the events
// on the toolkit's own timers, which run on real time, not the test clock.
bool content_built(QmlFixture& qml) {
    return QTest::qWaitFor([&] { return qml.item("panel_host") != nullptr; }, 10000);
}

}  // namespace

TEST(PillBody, RestingAndExpandedContentFollowThePhase) {
    VedudoWindow state;
    QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
    struct Case { bool expanded, content_visible, resting, gate, panels; };
    // The panels are built when the content first shows and kept afterwards.
    const Case cases[] = {{false, false, true, false, false}, {true, false, false, false, false},
                          {true, true, false, true, true}, {true, false, false, false, true},
                          {false, false, true, false, true}};
    for (const Case& c : cases) {
        state.set_expanded(c.expanded);
        state.set_content_visible(c.content_visible);
        QmlFixture::process();
        // Built in pieces between the events.
        if (c.panels) {
            EXPECT_TRUE(content_built(qml));
        }
        EXPECT_EQ(qml.item("panel_host") != nullptr, c.panels) << c.expanded << c.content_visible;
        EXPECT_EQ(!qml.find("pill_content_loader")->property("item").isNull() &&
                      qml.find("pill_content_loader")->property("item").value<QObject*>() != nullptr,
                  c.resting)
            << c.expanded;
        EXPECT_EQ(qml.item("expanded_gate")->isVisible(), c.gate) << c.content_visible;
    }
}

// Closed for the release delay, the island drops its expanded content (it is
// built again on the next opening); reopened within the delay, or with the
// pointer resting on the pill, it keeps the same content.
TEST(PillBody, ClosedContentIsDroppedAfterTheReleaseDelay) {
    VedudoWindow state;
    QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
    QObject* body = qml.find("pill_layer");
    ASSERT_NE(body, nullptr);
    auto open = [&](bool shown) {
        state.set_expanded(shown);
        state.set_content_visible(shown);
        QmlFixture::process();
        // Built in pieces between the events.
        if (shown) {
            EXPECT_TRUE(content_built(qml));
        }
    };

    // Reopened within the delay: the same content.
    body->setProperty("release_delay", 60000);
    open(true);
    QQuickItem* first = qml.item("panel_host");
    ASSERT_NE(first, nullptr);
    open(false);
    QmlFixture::process(50);
    open(true);
    EXPECT_EQ(qml.item("panel_host"), first);

    // Closed past the delay: dropped.
    body->setProperty("release_delay", 30);
    open(false);
    EXPECT_TRUE(process_until([&] { return qml.item("panel_host") == nullptr; }));

    // Opened again: built again, with the island's state.
    open(true);
    QQuickItem* again = qml.item("panel_host");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->property("island").value<QObject*>(), &state);

    // Kept while the pointer rests on the closed pill (an opening may be
    // counting down); dropped once it leaves.
    state.set_pill_hovered(true);
    open(false);
    QmlFixture::process(150);
    EXPECT_EQ(qml.item("panel_host"), again);
    state.set_pill_hovered(false);
    EXPECT_TRUE(process_until([&] { return qml.item("panel_host") == nullptr; }));
}

// Shown on an island that is up (an opening, the first drag onto the pill,
// which opens the shelf tab): the panels are built a piece at a time, the
// events handled between the pieces, and the content shows once it is whole.
TEST(PillBody, ContentShownLaterIsBuiltBetweenTheEvents) {
    VedudoWindow state;
    QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
    QObject* loader = qml.find("panel_host_loader");
    ASSERT_NE(loader, nullptr);
    constexpr int kLoading = 2;  // Loader.Loading
    state.set_active_tab("drop");
    state.set_expanded(true);
    state.set_content_visible(true);
    EXPECT_EQ(qml.item("panel_host"), nullptr) << "not built inside the change";
    EXPECT_EQ(loader->property("status").toInt(), kLoading);
    // Turns of the event loop while the build is under way.
    int turns = 0;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (loader->property("status").toInt() == kLoading) ++turns;
    });
    turn.start();
    ASSERT_TRUE(content_built(qml));
    EXPECT_GE(turns, 2);
    QQuickItem* host = qml.item("panel_host");
    EXPECT_EQ(host->property("island").value<QObject*>(), &state);
    EXPECT_NE(qml.item("shelf_frame"), nullptr);
}
