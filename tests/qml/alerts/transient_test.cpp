// The transient alerts on the collapsed pill: one view per alert kind, where
// it sits, its colours and its animation, and how it replaces the persistent
// indicator for as long as the core keeps the kind set.
#include <gtest/gtest.h>

#include "alerts_fixture.h"
#include "support/animation_clock.h"

using lumox::test::AlertsFixture;
using lumox::test::AnimationClock;
using lumox::ui::VedudoWindow;

namespace {

// Looked up by object name. view_shown walks this table in order, so a view that is not listed
// here would go unnoticed by every test that asks which view is up.
const char* const kViews[] = {"charger_in_alert", "charger_out_alert", "low_battery_alert", "unlock_alert",
                              "keys_alert"};

// Joins the names of all the views present with "+", so two views up at once read as
// "charger_in_alert+keys_alert" and fail a comparison with either name. With no view up the result
// is the empty string.
QString view_shown(const AlertsFixture& f) {
    QString out;
    for (const char* name : kViews)
        if (f.exists(name)) out += (out.isEmpty() ? "" : "+") + QString(name);
    return out;
}

// A missing object reads as -1, while a missing property on an object that exists reads as 0,
// because an invalid QVariant converts to 0. Spell property names with care where 0 is the
// expected value.
double prop(const AlertsFixture& f, const char* name, const char* property) {
    QObject* o = f.qml->find(name);
    return o ? o->property(property).toDouble() : -1;
}

// In QML `border` is a grouped property, an object of its own, so the colour takes two lookups. If
// either fails, the result is an invalid QColor, whose name is "#000000", a colour no test here
// expects.
QColor border(const AlertsFixture& f, const char* name) {
    QObject* o = f.qml->find(name);
    QObject* pen = o ? o->property("border").value<QObject*>() : nullptr;
    return pen ? pen->property("color").value<QColor>() : QColor();
}

}  // namespace

TEST(TransientAlert, OneViewPerKindAtTheRightEnd) {
    struct Case {
        const char* kind;
        const char* view;  // "" for none
        double w, h, y;    // box and y in the 22-high alert area
    };
    // The y values are not all centring. "keys" sits at (22 - 14) / 2 = 4, but "charger_in" fills
    // the 22 height and still starts at 2, so it ends 2 below the area.
    const Case cases[] = {
        {"charger_in", "charger_in_alert", 22, 22, 2},
        {"charger_out", "charger_out_alert", 18, 18, 2},
        {"low_battery", "low_battery_alert", 14, 22, 0},
        {"unlock", "unlock_alert", 24, 20, 2},
        {"keys", "keys_alert", 20, 14, 4},
        {"bogus", "", 0, 0, 0},
        {"Keys", "", 0, 0, 0},  // exact, case-sensitive
    };
    for (const Case& c : cases) {
        // A camera in use would show an indicator; the transient alert wins.
        AlertsFixture f([&](VedudoWindow& s) {
            s.set_camera_active(true);
            s.set_alert_kind(c.kind);
        });
        EXPECT_EQ(view_shown(f), c.view) << c.kind;
        EXPECT_FALSE(f.exists("persistent_indicator")) << c.kind;
        // This holds for the unknown kinds too: "bogus" builds no view, yet the transient area
        // exists with width 0, the camera indicator is gone and the time has moved to 55.
        ASSERT_TRUE(f.exists("transient_alert")) << c.kind;
        EXPECT_DOUBLE_EQ(f.item("transient_alert")->width(), c.w) << c.kind;
        EXPECT_DOUBLE_EQ(f.time_margin(), 55) << c.kind;
        // An unknown kind has no view to measure.
        if (!c.view[0]) continue;
        // The alert area is centred on the 38-high pill: its top at 8.
        EXPECT_EQ(f.in_pill(c.view), QRectF(260 - 15 - c.w, 8 + c.y, c.w, c.h)) << c.kind;
    }
}

TEST(TransientAlert, ReplacesTheIndicatorAndGivesItBack) {
    // Declared before the fixture, so it is destroyed after it and the island never runs without
    // the test clock. Time then moves only through advance_by.
    AnimationClock clock;
    AlertsFixture f([](VedudoWindow& s) { s.set_camera_active(true); });
    ASSERT_TRUE(f.exists("camera_indicator"));
    f.state.set_alert_kind("keys");
    f.state.set_alert_text("locked");
    // Views are created and removed as a result of the state change, so let it settle before
    // asking which of them exist.
    AlertsFixture::settle();
    EXPECT_FALSE(f.exists("camera_indicator"));
    EXPECT_EQ(view_shown(f), "keys_alert");
    // Another kind replaces the view at once.
    f.state.set_alert_kind("charger_in");
    AlertsFixture::settle();
    EXPECT_EQ(view_shown(f), "charger_in_alert");
    // The clock has not moved since the view appeared, so a scale other than 1 would mean the new
    // view took over progress from somewhere else.
    EXPECT_DOUBLE_EQ(prop(f, "charger_in_alert", "ring_scale"), 1) << "its animation starts from the beginning";
    f.state.set_alert_kind("");
    AlertsFixture::settle();
    EXPECT_EQ(view_shown(f), "");
    EXPECT_TRUE(f.exists("camera_indicator"));
    // Without an indicator to return to, the alert area goes and the time glides back.
    f.state.set_camera_active(false);
    // The glide takes 250 ms (the next test calls 125 half of it), so 260 is just past its end.
    clock.advance_by(260);
    AlertsFixture::settle();
    EXPECT_FALSE(f.exists("alert_hud"));
    EXPECT_DOUBLE_EQ(f.time_margin(), 22);
}

TEST(TransientAlert, TimeGlidesLeftWhileAnAlertShows) {
    AnimationClock clock;
    AlertsFixture f;
    EXPECT_DOUBLE_EQ(f.time_margin(), 22);
    f.state.set_alert_kind("charger_out");
    clock.advance_by(125);
    // Half the time of cubic-bezier(0, 0, 0.58, 1) is about 69 % of the way.
    const double midway = f.time_margin();
    // The way is 55 - 22 = 33, so 69 % of it puts the margin near 44.8, inside the bounds 41.8 and
    // 48.4. A linear glide would be at 38.5 here and fail the lower bound.
    EXPECT_GT(midway, 22 + 33 * 0.6);
    EXPECT_LT(midway, 22 + 33 * 0.8);
    // 125 + 130 = 255 ms in total, past the end of the glide, so the margin must be exactly 55.
    clock.advance_by(130);
    EXPECT_DOUBLE_EQ(f.time_margin(), 55);
    f.state.set_alert_kind("");
    clock.advance_by(260);
    EXPECT_DOUBLE_EQ(f.time_margin(), 22);
    // With the engine off nothing shows and the time stays.
    f.state.set_alert_enabled(false);
    f.state.set_alert_kind("keys");
    // A full glide's time passes, so a margin that had merely started late would show up as well.
    clock.advance_by(260);
    AlertsFixture::settle();
    EXPECT_FALSE(f.exists("alert_hud"));
    EXPECT_DOUBLE_EQ(f.time_margin(), 22);
}

// Only the exact text "locked" gives green. The empty text, another case or a trailing space all
// give white, so nothing may trim or fold the text on the way.
TEST(KeysAlert, ColourFollowsTheTextExactly) {
    const struct { const char* text; const char* colour; } cases[] = {
        {"locked", "#00ff88"}, {"unlocked", "#ffffff"}, {"", "#ffffff"}, {"Locked", "#ffffff"}, {"locked ", "#ffffff"}};
    for (const auto& c : cases) {
        AlertsFixture f([&](VedudoWindow& s) {
            s.set_alert_kind("keys");
            s.set_alert_text(c.text);
        });
        EXPECT_EQ(border(f, "keys_frame").name(), c.colour) << c.text;
        EXPECT_EQ(f.colour("keys_space_bar", "color").name(), c.colour) << c.text;
        // The view starts at x = 260 - 15 - 20 = 225 and y = 8 + 4 = 12. The 8-wide bar is centred
        // in the 20-wide view, hence (20 - 8) / 2 = 6 further in.
        EXPECT_EQ(f.in_pill("keys_space_bar"), QRectF(225 + 6, 12 + 8, 8, 2));
        QList<QQuickItem*> keys;
        // The three keys share one object name, and a lookup by name answers a single object, so
        // they are collected from the view's direct children.
        for (QQuickItem* child : f.item("keys_alert")->childItems())
            if (child->objectName() == "keys_key") keys << child;
        ASSERT_EQ(keys.size(), 3);
        for (QQuickItem* key : keys) {
            EXPECT_EQ(key->property("color").value<QColor>().name(), c.colour);
            EXPECT_EQ(key->size(), QSizeF(2, 2));
            EXPECT_DOUBLE_EQ(key->y(), 4);
        }
    }
    // The text alone changes: the same view is recoloured, not rebuilt.
    AlertsFixture f([](VedudoWindow& s) { s.set_alert_kind("keys"); s.set_alert_text("locked"); });
    QObject* before = f.qml->find("keys_alert");
    f.state.set_alert_text("unlocked");
    AlertsFixture::settle();
    EXPECT_EQ(f.qml->find("keys_alert"), before);
    EXPECT_EQ(border(f, "keys_frame").name(), "#ffffff");
    EXPECT_DOUBLE_EQ(prop(f, "keys_frame", "radius"), 2);
}

TEST(ChargerInAlert, RingShrinksAndFadesWhileTheBoltGrows) {
    AnimationClock clock;
    AlertsFixture f([](VedudoWindow& s) { s.set_alert_kind("charger_in"); });
    // Kept to the end of the test, where the same address shows that setting the kind again did
    // not build a new view.
    QObject* view = f.qml->find("charger_in_alert");
    ASSERT_NE(view, nullptr);
    EXPECT_DOUBLE_EQ(prop(f, "charger_in_ring", "width"), 20);
    EXPECT_EQ(border(f, "charger_in_ring").alpha(), 255);
    EXPECT_DOUBLE_EQ(prop(f, "charger_in_bolt", "width"), 0);
    // Sample the bolt on the way: its easing overshoots to about 24 a
    // little after half the time.
    double largest = 0;
    int largest_at = 0;
    // 96 steps of 10 ms. The end value alone could not show the overshoot, so the width is sampled
    // on the way; the strict comparison below keeps the first time at which the peak was reached.
    for (int t = 10; t <= 960; t += 10) {
        clock.advance_by(10);
        const double bolt = prop(f, "charger_in_bolt", "width");
        if (bolt > largest) largest = bolt, largest_at = t;
    }
    // The bolt comes to rest at 22, so an easing without overshoot would never get past 23.5.
    EXPECT_GT(largest, 23.5);
    EXPECT_LT(largest, 24.8);
    EXPECT_GT(largest_at, 475);
    EXPECT_LT(largest_at, 700);
    // The ring shrinks about its own centre: x = (22 - 12.4) / 2 = 4.8, and the radius stays half
    // the width, so it remains a circle.
    EXPECT_DOUBLE_EQ(prop(f, "charger_in_ring", "width"), 12.4);
    EXPECT_DOUBLE_EQ(prop(f, "charger_in_ring", "x"), (22 - 12.4) / 2);
    EXPECT_DOUBLE_EQ(prop(f, "charger_in_ring", "radius"), 6.2);
    EXPECT_EQ(border(f, "charger_in_ring").alpha(), 0);
    // name() leaves the alpha out, so the hue can still be checked on a ring that has become fully
    // transparent.
    EXPECT_EQ(border(f, "charger_in_ring").name(), "#ec1c24");
    EXPECT_DOUBLE_EQ(prop(f, "charger_in_bolt", "width"), 22);
    EXPECT_DOUBLE_EQ(prop(f, "charger_in_bolt", "x"), 0);
    // The ring's alpha is truncated, not rounded.
    view->setProperty("ring_alpha", 0.5);
    AlertsFixture::settle();
    EXPECT_EQ(border(f, "charger_in_ring").alpha(), 127);

    // The same kind set again leaves the view (and its finished animation) alone.
    f.state.set_alert_kind("charger_in");
    clock.advance_by(50);
    EXPECT_EQ(f.qml->find("charger_in_alert"), view);
    // A restarted animation would have taken the bolt back to 0, and 50 ms would not have brought
    // it to rest again.
    EXPECT_DOUBLE_EQ(prop(f, "charger_in_alert", "bolt_scale"), 1);
}

TEST(ChargerInAlert, ExpandingAndCollapsingReplaysIt) {
    AnimationClock clock;
    AlertsFixture f([](VedudoWindow& s) { s.set_alert_kind("charger_in"); });
    clock.advance_by(1000);
    EXPECT_DOUBLE_EQ(prop(f, "charger_in_alert", "bolt_scale"), 1);
    // The kind stays set throughout. Expanding removes the whole alert area and collapsing builds
    // a new view, which is why the scales below are back at their starting values.
    f.state.set_expanded(true);
    AlertsFixture::settle();
    EXPECT_FALSE(f.exists("alert_hud")) << "no alert on the expanded island";
    f.state.set_expanded(false);
    AlertsFixture::settle();
    ASSERT_TRUE(f.exists("charger_in_alert"));
    EXPECT_DOUBLE_EQ(prop(f, "charger_in_alert", "bolt_scale"), 0);
    EXPECT_DOUBLE_EQ(prop(f, "charger_in_alert", "ring_scale"), 1);
}

// The checks follow one timeline, at 0, 340, 370, 490 and 910 ms. Each advance adds to the ones
// before it, so changing one moves every later check.
TEST(UnlockAlert, OpensOnce) {
    AnimationClock clock;
    AlertsFixture f([](VedudoWindow& s) { s.set_alert_kind("unlock"); });
    EXPECT_DOUBLE_EQ(prop(f, "unlock_body", "x"), 2);
    EXPECT_DOUBLE_EQ(prop(f, "unlock_keyhole", "width"), 5);
    // 9.5 + 5 / 2 = 12, the middle of the 24-wide view.
    EXPECT_DOUBLE_EQ(prop(f, "unlock_keyhole", "x"), 9.5);
    EXPECT_DOUBLE_EQ(prop(f, "unlock_closed_shackle", "opacity"), 1);
    EXPECT_DOUBLE_EQ(prop(f, "unlock_open_shackle", "opacity"), 0);
    clock.advance_by(340);
    EXPECT_GT(prop(f, "unlock_closed_shackle", "opacity"), 0) << "still fading at 340 ms";
    clock.advance_by(30);
    EXPECT_DOUBLE_EQ(prop(f, "unlock_closed_shackle", "opacity"), 0) << "gone after 360 ms";
    // The two fades overlap: when the closed shackle is gone, the open one is not yet fully shown.
    EXPECT_LT(prop(f, "unlock_open_shackle", "opacity"), 1);
    clock.advance_by(120);
    EXPECT_DOUBLE_EQ(prop(f, "unlock_open_shackle", "opacity"), 1) << "shown after 480 ms";
    EXPECT_GT(prop(f, "unlock_body", "x"), -2) << "the body still moving";
    clock.advance_by(420);
    const struct { const char* name; const char* property; double value; } final_state[] = {
        {"unlock_body", "x", -2},           {"unlock_body", "y", 8},
        {"unlock_body", "width", 20},       {"unlock_body", "height", 13},
        {"unlock_keyhole", "x", 7.5},       {"unlock_keyhole", "width", 1},
        {"unlock_keyhole", "radius", 0.5},  {"unlock_keyhole", "height", 7},
        {"unlock_open_shackle", "x", -6},   {"unlock_open_shackle", "y", -5},
        {"unlock_closed_shackle", "x", -1}, {"unlock_closed_shackle", "y", 0},
    };
    for (const auto& e : final_state) EXPECT_DOUBLE_EQ(prop(f, e.name, e.property), e.value) << e.name << e.property;
    EXPECT_EQ(f.colour("unlock_body", "color").name(), "#00ff88");
    EXPECT_EQ(f.colour("unlock_keyhole", "color").name(), "#ffffff");
}

TEST(LowBatteryAlert, BarFollowsTheLevel) {
    // The bar is percent / 100 * 14 high and its bottom stays at 20: 15 gives 2.1 and y = 20 - 2.1
    // = 17.9. At 0 it counts as visible with no height, while at 255 it is hidden and the height
    // and y in the table are not looked at.
    const struct { double percent, height, y; bool shown; } cases[] = {
        {15, 2.1, 17.9, true}, {0, 0, 20, true}, {100, 14, 6, true}, {255, 0, 0, false}};
    for (const auto& c : cases) {
        AlertsFixture f([&](VedudoWindow& s) {
            s.set_alert_kind("low_battery");
            s.set_battery_percent(c.percent);
        });
        QQuickItem* bar = f.item("battery_level_bar");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(f.colour("low_battery_alert", "color").name(), "#ff3b30") << "red whatever the level";
        EXPECT_EQ(bar->isVisible(), c.shown) << c.percent;
        if (!c.shown) continue;
        EXPECT_NEAR(bar->height(), c.height, 1e-9) << c.percent;
        EXPECT_NEAR(bar->y(), c.y, 1e-9) << c.percent;
    }
    // Changed while the view is up, the level must take the bar from 7 to 2.1.
    AlertsFixture f([](VedudoWindow& s) { s.set_alert_kind("low_battery"); s.set_battery_percent(50); });
    f.state.set_battery_percent(15);
    AlertsFixture::settle();
    EXPECT_NEAR(f.item("battery_level_bar")->height(), 2.1, 1e-9) << "it follows the level while it shows";
}

TEST(TransientAlert, PathsFitTheirBoxes) {
    struct Case { const char* kind; const char* name; double factor, origin_x, origin_y; };
    // The factor scales path units to pixels and the origin places the result in the view. The
    // plug is 16 wide with 1 on either side, filling its 18 box. The closed shackle is 58.22 * 12
    // / 57.61, about 12.13 wide, so centring it in 18 gives about 2.94. Write 16.0, since 16 / 24
    // in integers is 0.
    const Case cases[] = {
        {"charger_out", "charger_out_plug", 16.0 / 24, 1, 1},
        {"unlock", "unlock_open_shackle", 13.0 / 24, 2.5, 1.5},
        {"unlock", "unlock_closed_shackle", 12 / 57.61, (18 - 58.22 * 12 / 57.61) / 2, 0},
    };
    for (const Case& c : cases) {
        AlertsFixture f([&](VedudoWindow& s) { s.set_alert_kind(c.kind); });
        QQuickItem* group = f.item(c.name);
        ASSERT_NE(group, nullptr) << c.name;
        // The plug carries the scaling properties itself, the shackles on their first child.
        // value(0) answers null for an empty list, so a missing child ends in the assertion below.
        QObject* path = group->objectName() == "charger_out_plug" ? group : group->childItems().value(0);
        ASSERT_NE(path, nullptr) << c.name;
        EXPECT_NEAR(path->property("factor").toDouble(), c.factor, 1e-9) << c.name;
        EXPECT_NEAR(path->property("origin_x").toDouble(), c.origin_x, 1e-9) << c.name;
        EXPECT_NEAR(path->property("origin_y").toDouble(), c.origin_y, 1e-9) << c.name;
    }
}
