// The alert area's persistent indicators: which one the island shows (one at
// a time, by priority), the battery drawings by mode and level, where the
// indicators sit in the pill and what assistive tools see of them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickWindow>
#include <QTest>

#include "alerts_fixture.h"

using lumox::test::AlertsFixture;
using lumox::test::QmlFixture;
using lumox::ui::VedudoWindow;

namespace {

// One row's inputs. The defaults show nothing: the level is full, no activity is on, and the
// monitors are on so that they don't mask a result. A row names only what differs, in the order of
// the fields, as designated initializers require.
struct Inputs {
    bool always_on_charging = false, charging = false, monitor_charger = true;
    double percent = 100;
    bool always_on_low = true, monitor_low = true;
    bool camera = false, monitor_camera = true;
    bool keep_awake = false, monitor_caffeine = true;
    const char* alert_kind = "";
    bool alert_enabled = true;

    // Writes every input, so that a row's result doesn't hang on the defaults of the state object.
    void apply(VedudoWindow& s) const {
        s.set_always_on_charging(always_on_charging);
        s.set_battery_charging(charging);
        s.set_alert_monitor_charger_in(monitor_charger);
        s.set_battery_percent(percent);
        s.set_always_on_low_battery(always_on_low);
        s.set_alert_monitor_low_battery(monitor_low);
        s.set_camera_active(camera);
        s.set_alert_monitor_camera(monitor_camera);
        s.set_keep_awake_active(keep_awake);
        s.set_alert_monitor_caffeine(monitor_caffeine);
        s.set_alert_kind(alert_kind);
        s.set_alert_enabled(alert_enabled);
    }
};

// Which of the indicator elements exists ("" for none).
QString indicator_shown(const AlertsFixture& f) {
    // Stops at the first element found, so two at once would be reported as the earlier name. It
    // relies on settle() having deleted the element an indicator change discarded.
    for (const char* name : {"battery_indicator", "camera_indicator", "caffeine_indicator"})
        if (f.exists(name)) return name;
    return "";
}

}  // namespace

TEST(PersistentIndicator, PriorityAndVisibility) {
    struct Case {
        const char* what;
        Inputs in;
        // The kind is chosen apart from whether the area is shown: with the engine off and the
        // camera on it is still "camera", while show_alert is false.
        const char* kind;  // persistent_alert_kind
        bool show_alert, battery_low;
        const char* element;
    };
    // The level counts as low up to and including 20, and not while charging. battery_low ignores
    // the option and the monitor: at 10 with either one off it stays true, though no indicator is
    // chosen. A transient alert empties the kind but keeps show_alert true, as the area then holds
    // that alert.
    const Case cases[] = {
        {"nothing to show", {}, "", false, false, ""},
        {"on mains, option off", {.charging = true}, "", false, false, ""},
        {"on mains, option on", {.always_on_charging = true, .charging = true}, "charging", true, false,
         "battery_indicator"},
        {"on mains, monitor off", {.always_on_charging = true, .charging = true, .monitor_charger = false}, "",
         false, false, ""},
        {"low", {.percent = 20}, "low_battery", true, true, "battery_indicator"},
        {"just above low", {.percent = 21}, "", false, false, ""},
        {"low but charging", {.charging = true, .percent = 10}, "", false, false, ""},
        {"low, option off", {.percent = 10, .always_on_low = false}, "", false, true, ""},
        {"low, monitor off", {.percent = 10, .monitor_low = false}, "", false, true, ""},
        {"unknown level is not low", {.percent = 255}, "", false, false, ""},
        // No battery: nothing charges, so a camera or keep-awake shows instead.
        {"no battery on mains", {.always_on_charging = true, .charging = true, .percent = 255}, "", false, false, ""},
        {"no battery on mains, camera", {.always_on_charging = true, .charging = true, .percent = 255, .camera = true},
         "camera", true, false, "camera_indicator"},
        {"camera", {.camera = true}, "camera", true, false, "camera_indicator"},
        {"camera, monitor off", {.camera = true, .monitor_camera = false}, "", false, false, ""},
        {"keep-awake", {.keep_awake = true}, "caffeine", true, false, "caffeine_indicator"},
        {"keep-awake, monitor off", {.keep_awake = true, .monitor_caffeine = false}, "", false, false, ""},
        {"charging beats camera", {.always_on_charging = true, .charging = true, .camera = true}, "charging", true,
         false, "battery_indicator"},
        {"camera shows when the charging row fails",
         {.always_on_charging = true, .charging = true, .monitor_charger = false, .camera = true}, "camera", true,
         false, "camera_indicator"},
        {"option off passes on to the camera", {.charging = true, .camera = true}, "camera", true, false,
         "camera_indicator"},
        {"low beats keep-awake", {.percent = 5, .keep_awake = true}, "low_battery", true, true,
         "battery_indicator"},
        {"camera beats keep-awake", {.camera = true, .keep_awake = true}, "camera", true, false,
         "camera_indicator"},
        {"a transient alert hides the indicator", {.camera = true, .alert_kind = "keys"}, "", true, false, ""},
        {"engine off: nothing", {.camera = true, .alert_enabled = false}, "camera", false, false, ""},
        {"engine off with a transient alert", {.alert_kind = "keys", .alert_enabled = false}, "", false, false, ""},
    };
    for (const Case& c : cases) {
        // The inputs are set before the QML loads, so this checks the first evaluation of the
        // bindings. Changes after loading are checked in FollowsItsInputsLive.
        AlertsFixture f([&](VedudoWindow& s) { c.in.apply(s); });
        QObject* root = f.qml->root();
        EXPECT_EQ(root->property("persistent_alert_kind").toString(), c.kind) << c.what;
        EXPECT_EQ(root->property("show_alert").toBool(), c.show_alert) << c.what;
        EXPECT_EQ(root->property("battery_low").toBool(), c.battery_low) << c.what;
        EXPECT_EQ(f.exists("alert_hud"), c.show_alert) << c.what;
        EXPECT_EQ(indicator_shown(f), c.element) << c.what;
        // The idle time gives way to the alert area: its right edge moves from 22 to 55 off the
        // pill's right edge. time_margin() returns -1 when the time isn't loaded, which fails
        // either way.
        EXPECT_DOUBLE_EQ(f.time_margin(), c.show_alert ? 55 : 22) << c.what;
    }
}

// Turns the inputs on from the lowest priority to the highest in one loaded window, so each new
// indicator has to replace the one before while that one's input is still on.
TEST(PersistentIndicator, FollowsItsInputsLive) {
    AlertsFixture f;
    EXPECT_FALSE(f.exists("alert_hud"));
    f.state.set_keep_awake_active(true);
    // Needed after each change: without it the replaced element could still be found by name and
    // be taken for the one shown.
    AlertsFixture::settle();
    EXPECT_EQ(indicator_shown(f), "caffeine_indicator");
    f.state.set_camera_active(true);
    AlertsFixture::settle();
    EXPECT_EQ(indicator_shown(f), "camera_indicator");
    f.state.set_battery_percent(12);
    AlertsFixture::settle();
    EXPECT_EQ(indicator_shown(f), "battery_indicator");
    // 80 is above the low limit, and the other two inputs go off before the next settle, so the
    // whole area has to go, not just its content.
    f.state.set_battery_percent(80);
    f.state.set_camera_active(false);
    f.state.set_keep_awake_active(false);
    AlertsFixture::settle();
    EXPECT_FALSE(f.exists("alert_hud"));
}

TEST(BatteryIndicator, ModesLevelsAndColours) {
    struct Case {
        const char* what;
        bool charging;
        const char* mode;
        double percent;
        double width;         // container
        const char* child;    // "charging_bolt", "battery_percent", "battery_gauge" or ""
        // Written in lower case because QColor::name() gives lower-case hex and the texts are
        // compared exactly.
        const char* colour;   // level colour of the child ("" when none)
        // 0 is not the same as -1: an empty battery still has a visible bar, of no height.
        double bar_height;    // gauge only (-1: no bar shown)
        bool mark;            // white bolt over the gauge
    };
    // The colour is green from 50 up, yellow between 20 and 50, and red at 20 and below. The bar
    // is 14 high when full, so 50 gives 7 and 20 gives 2.8. When not charging, the low gauge is
    // drawn whatever the mode says, hence the "bolt" and "pct" in its rows. An unknown mode keeps
    // the 14-wide box but puts nothing in it.
    const Case cases[] = {
        {"bolt", true, "bolt", 85, 14, "charging_bolt", "#00ff88", -1, false},
        {"bolt, yellow", true, "bolt", 49.9, 14, "charging_bolt", "#ffd700", -1, false},
        {"bolt, yellow at 20.5", true, "bolt", 20.5, 14, "charging_bolt", "#ffd700", -1, false},
        {"bolt, red at 20", true, "bolt", 20, 14, "charging_bolt", "#ff3b30", -1, false},
        {"percentage", true, "pct", 85, 26, "battery_percent", "#00ff88", -1, false},
        {"percentage, green at 50", true, "pct", 50, 26, "battery_percent", "#00ff88", -1, false},
        {"gauge while charging", true, "battery", 50, 14, "battery_gauge", "#00ff88", 7, true},
        {"gauge, full", true, "battery", 100, 14, "battery_gauge", "#00ff88", 14, true},
        {"low gauge", false, "bolt", 20, 14, "battery_gauge", "#ff3b30", 2.8, false},
        {"low gauge, empty", false, "pct", 0, 14, "battery_gauge", "#ff3b30", 0, false},
        {"unknown mode leaves it empty", true, "bars", 85, 14, "", "", -1, false},
    };
    for (const Case& c : cases) {
        AlertsFixture f([&](VedudoWindow& s) {
            s.set_always_on_charging(true);
            s.set_battery_charging(c.charging);
            s.set_always_on_charging_mode(c.mode);
            s.set_battery_percent(c.percent);
        });
        QQuickItem* box = f.item("battery_indicator");
        ASSERT_NE(box, nullptr) << c.what;
        EXPECT_DOUBLE_EQ(box->width(), c.width) << c.what;
        EXPECT_DOUBLE_EQ(box->height(), 22) << c.what;
        const QRectF r = f.in_pill("battery_indicator");
        // The box ends 15 before the right edge of the 260-wide pill, at 245, and is centred in
        // its height of 38, with its top at 8. A wider box, such as the 26 of the percentage,
        // therefore grows to the left.
        EXPECT_DOUBLE_EQ(r.right(), 260 - 15) << c.what;
        EXPECT_DOUBLE_EQ(r.top(), (38 - 22) / 2.0) << c.what;
        // Adds up the drawings that exist, so a second one left beside the expected one fails too.
        int children = 0;
        for (const char* name : {"charging_bolt", "battery_percent", "battery_gauge"}) children += f.exists(name);
        EXPECT_EQ(children, c.child[0] ? 1 : 0) << c.what;
        EXPECT_EQ(f.exists("charging_mark"), c.mark) << c.what;
        const QString child = c.child;
        if (child == "charging_bolt") {
            EXPECT_EQ(f.colour("charging_bolt", "fill_color").name(), c.colour) << c.what;
            // 14 x 18 at the box's right end, centred in its height of 22: (22 - 18) / 2 = 2 below
            // the top at 8.
            EXPECT_EQ(f.in_pill("charging_bolt"), QRectF(245 - 14, 8 + 2, 14, 18)) << c.what;
        } else if (child == "battery_percent") {
            QQuickItem* text = f.item("battery_percent");
            // Works without rounding only because the percentage rows use whole levels. Fractions
            // are checked in PercentageRoundsHalvesUp.
            EXPECT_EQ(text->property("text").toString(), QString::number(c.percent) + "%") << c.what;
            EXPECT_EQ(f.colour("battery_percent", "color").name(), c.colour) << c.what;
            EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), 11);
            EXPECT_DOUBLE_EQ(text->x(), (26 - text->width()) / 2) << c.what;
            EXPECT_DOUBLE_EQ(text->y(), (22 - text->height()) / 2) << c.what;
        } else if (child == "battery_gauge") {
            // The gauge, its outline and its bar are coloured separately, so each is compared with
            // the level's colour.
            EXPECT_EQ(f.colour("battery_gauge", "color").name(), c.colour) << c.what;
            EXPECT_EQ(f.colour("battery_body", "stroke_color").name(), c.colour) << c.what;
            EXPECT_EQ(f.colour("battery_level_bar", "color").name(), c.colour) << c.what;
            QQuickItem* bar = f.item("battery_level_bar");
            EXPECT_EQ(bar->isVisible(), c.bar_height >= 0) << c.what;
            if (c.bar_height >= 0) {
                EXPECT_NEAR(bar->height(), c.bar_height, 1e-9) << c.what;
                // The bar's foot stays at 20 and its top moves: at 50 it starts at 20 - 7 = 13, at
                // 100 at 20 - 14 = 6.
                EXPECT_NEAR(bar->y(), 20 - c.bar_height, 1e-9) << c.what;
                EXPECT_DOUBLE_EQ(bar->x(), 3);
                EXPECT_DOUBLE_EQ(bar->width(), 8);
            }
            if (c.mark) {
                EXPECT_EQ(f.colour("charging_mark", "fill_color").name(), "#ffffff");
                // 6 wide in the 14-wide box, so 4 from its left side: the mark starts at 231 + 4 =
                // 235 and 8 + 8 = 16 in the pill's frame.
                EXPECT_EQ(f.in_pill("charging_mark"), QRectF(245 - 14 + 4, 8 + 8, 6, 10)) << c.what;
            }
        }
    }
}

TEST(BatteryIndicator, PercentageRoundsHalvesUp) {
    // 84.5 tells the rule apart from rounding halves to even, which would give 84, and 84.49 from
    // rounding up. 9.5 also crosses from one digit to two.
    const struct { double percent; const char* text; } cases[] = {{84.5, "85%"}, {84.49, "84%"}, {0, "0%"},
                                                                   {100, "100%"}, {9.5, "10%"}};
    for (const auto& c : cases) {
        AlertsFixture f([&](VedudoWindow& s) {
            s.set_always_on_charging(true);
            s.set_battery_charging(true);
            s.set_always_on_charging_mode("pct");
            s.set_battery_percent(c.percent);
        });
        ASSERT_TRUE(f.exists("battery_percent")) << c.percent;
        EXPECT_EQ(f.item("battery_percent")->property("text").toString(), c.text);
    }
}

// The vector shapes are fitted into their boxes by the rule for paths: the
// view box scaled by the smaller ratio that fits the box less the stroke
// width, then centred.
TEST(BatteryIndicator, PathsFitTheirBoxes) {
    // A level of 10 off the charger brings up the low gauge, which holds both shapes.
    AlertsFixture f([](VedudoWindow& s) { s.set_battery_percent(10); });
    struct Case { const char* name; double factor, origin_x, origin_y; };
    // For the body the width decides: 10.2 / 12 = 0.85, against 16.2 / 18 = 0.9 for the height.
    // Centring the 10.2 x 15.3 result in 12 x 18 leaves 0.9 at the left and 1.35 at the top.
    const Case cases[] = {
        {"battery_body", 0.85, 0.9, 1.35},   // 12 x 18 less 1.8: 10.2 x 15.3
        {"battery_terminal", 0.7, 0.9, 1.5 - 0.7},  // no height: only the width limits
    };
    for (const Case& c : cases) {
        QObject* o = f.qml->find(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_NEAR(o->property("factor").toDouble(), c.factor, 1e-9) << c.name;
        EXPECT_NEAR(o->property("origin_x").toDouble(), c.origin_x, 1e-9) << c.name;
        EXPECT_NEAR(o->property("origin_y").toDouble(), c.origin_y, 1e-9) << c.name;
    }
}

TEST(PersistentIndicator, CameraAndCaffeineGeometry) {
    struct Case { double idle_w, idle_h; };
    // The second size shows that the place follows the pill: the right end moves from 245 to 405,
    // and the top from (38 - 22) / 2 + 2 = 10 to (60 - 22) / 2 + 2 = 21.
    for (const Case& pill : {Case{260, 38}, Case{420, 60}}) {
        for (const char* which : {"camera_indicator", "caffeine_indicator"}) {
            AlertsFixture f([&](VedudoWindow& s) {
                s.set_idle_width(pill.idle_w);
                s.set_idle_height(pill.idle_h);
                if (QString(which) == "camera_indicator") s.set_camera_active(true);
                else s.set_keep_awake_active(true);
            });
            const QRectF r = f.in_pill(which);
            EXPECT_EQ(r.size(), QSizeF(18, 18)) << which;
            EXPECT_DOUBLE_EQ(r.right(), pill.idle_w - 15) << which << pill.idle_w;
            EXPECT_DOUBLE_EQ(r.top(), (pill.idle_h - 22) / 2 + 2) << which << pill.idle_h;
        }
    }
    AlertsFixture camera([](VedudoWindow& s) { s.set_camera_active(true); });
    // Compared as a whole colour, because name() leaves out the alpha, here 0xB2 of 255, about 70
    // percent.
    EXPECT_EQ(camera.colour("camera_glyph", "fill_color"), QColor(255, 255, 255, 0xB2));
    EXPECT_EQ(camera.colour("camera_dot", "color").name(), "#ff3b30");
    // The dot starts at 245 - 18 + 13 = 240 and is 5 wide, so it ends flush with the indicator's
    // right side. The cup's dot below differs only in sitting 2 higher.
    EXPECT_EQ(camera.in_pill("camera_dot"), QRectF(245 - 18 + 13, 8 + 2 + 3, 5, 5));
    AlertsFixture cup([](VedudoWindow& s) { s.set_keep_awake_active(true); });
    EXPECT_EQ(cup.colour("caffeine_dot", "color").name(), "#f5c16c");
    EXPECT_EQ(cup.in_pill("caffeine_dot"), QRectF(245 - 18 + 13, 8 + 2 + 1, 5, 5));
    // The cup is an image, with no colour property to read: its tint is part of the source address
    // and must be the colour of the dot.
    EXPECT_TRUE(cup.item("caffeine_cup")->property("source").toString().contains("tint=F5C16C"));
}

namespace {

// Roles and labels of every exposed element inside the alert area. The pill
// itself is a button around all of it (named by what it shows) and is not one
// of the alert's elements.
QStringList exposed_in(QAccessibleInterface* node, const QRectF& area, int depth = 0) {
    QStringList out;
    // Ends a branch at a missing interface, and at 64 levels in case the tree is very deep or
    // loops.
    if (!node || depth > 64) return out;
    const QRect r = node->rect();
    const bool pill = node->object() && node->object()->objectName() == "pill_content";
    // Leaving a node out doesn't leave out its children: the walk below goes on through the
    // window, the pill and hidden nodes, or nothing inside them would be reached.
    if (!pill && node->role() != QAccessible::Window && node->role() != QAccessible::Client &&
        !node->state().invisible && area.intersects(r))
        out << QString::number(node->role()) + ":" + node->text(QAccessible::Name);
    for (int i = 0; i < node->childCount(); ++i) out << exposed_in(node->child(i), area, depth + 1);
    return out;
}

}  // namespace

TEST(PersistentIndicator, AccessibilityOnlyThePercentageAndTheCup) {
    struct Case { std::function<void(VedudoWindow&)> set; QStringList expected; };
    // Roles are written as numbers, the way exposed_in() writes them, so the lists can be compared
    // as text. The cup's expected entry ends at the colon: it is exposed as an image with an empty
    // name.
    const QString text = QString::number(QAccessible::StaticText), image = QString::number(QAccessible::Graphic);
    const Case cases[] = {
        {[](VedudoWindow& s) { s.set_always_on_charging(true); s.set_battery_charging(true);
                               s.set_always_on_charging_mode("pct"); s.set_battery_percent(85); },
         {text + ":85%"}},
        {[](VedudoWindow& s) { s.set_keep_awake_active(true); }, {image + ":"}},
        {[](VedudoWindow& s) { s.set_camera_active(true); }, {}},
        {[](VedudoWindow& s) { s.set_battery_percent(10); }, {}},
        {[](VedudoWindow& s) { s.set_alert_kind("keys"); s.set_alert_text("locked"); }, {}},
    };
    for (const Case& c : cases) {
        AlertsFixture f([&](VedudoWindow& s) {
            // Only the bars (never exposed) besides the alert area: no idle texts.
            s.set_media_pill_waveform(true);
            s.set_media_playing(true);
            c.set(s);
        });
        QQuickWindow* w = f.qml->window();
        // Unlike the tests that only read properties, this one compares places on the screen, so
        // the window has to be shown first.
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        AlertsFixture::settle(50);
        QQuickItem* hud = f.item("alert_hud");
        ASSERT_NE(hud, nullptr);
        // In screen coordinates, as the rectangles of the accessibility nodes are. In the pill's
        // frame the two would not meet.
        const QRectF area(hud->mapToGlobal(QPointF(0, 0)), hud->size());
        EXPECT_EQ(exposed_in(QAccessible::queryAccessibleInterface(w), area), c.expected)
            << c.expected.join(",").toStdString();
    }
}

TEST(PersistentIndicator, ClickOnItExpandsTheIslandOnce) {
    // Declared before the fixture, whose state keeps a callback that refers to it, so it outlives
    // that callback.
    int expands = 0;
    AlertsFixture f([&](VedudoWindow& s) {
        s.set_camera_active(true);
        s.on_expand_requested([&] { ++expands; });
    });
    QQuickWindow* w = f.qml->window();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    AlertsFixture::settle(20);
    QQuickItem* camera = f.item("camera_indicator");
    ASSERT_NE(camera, nullptr);
    // (9, 9) is the middle of the 18 x 18 indicator. Scene coordinates are what mouseClick()
    // expects for a window.
    const QPointF centre = camera->mapToScene(QPointF(9, 9));
    QTest::mouseClick(w, Qt::LeftButton, {}, centre.toPoint());
    AlertsFixture::settle(20);
    // 0 would mean that the indicator swallowed the click, and 2 that both it and the pill
    // answered it.
    EXPECT_EQ(expands, 1);
}
