// The Appearance page in the whole settings window, offscreen: the preview's
// geometry per shape and display mode, the option groups and sub-controls,
// the sliders' rounding and clamping, and hand-edited values that match no
// choice or fit no range.
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/qml_fixture.h"
#include "ui/settings_window.h"

using lumox::test::QmlFixture;
using lumox::test::visible_items_named;
using lumox::ui::SettingsWindow;

namespace {

// Runs the whole settings window on a state object and checks the Appearance page both ways:
// values set on the state must show in the preview and controls, and clicks, drags and keys must
// change the state and raise setting callbacks. The fixture writes each callback as "key=value"
// into one list, in order, so a test clears the list, acts and compares it whole. After a change
// of state the event loop has to run before items are read. Items are looked up by object name
// among the visible ones, so a count of zero means "not shown".
class AppearancePage : public ::testing::Test {
protected:
    // The callbacks are connected in the body, when the list they write to has been built, and
    // before the window is opened, so that anything sent while opening is recorded too.
    AppearancePage() : qml(lumox::test::kSettingsWindowUrl, &state) {
        state.on_bool_setting_changed([this](const QString& k, bool v) { sent << k + "=" + (v ? "true" : "false"); });
        state.on_int_setting_changed([this](const QString& k, int v) { sent << k + "=" + QString::number(v); });
        state.on_string_setting_changed([this](const QString& k, const QString& v) { sent << k + "=" + v; });
        state.set_opened(true);
        qml.window()->resize(1000, 1600);  // the whole page in view, no scrolling
        qml.window()->show();
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(qml.window()));
        QmlFixture::process(20);
    }

    // Finds visible items by name, below the given item or in the whole window when none is given.
    QList<QQuickItem*> all(const QString& name, QQuickItem* below = nullptr) const {
        return visible_items_named(below ? below : qml.window()->contentItem(), name);
    }
    // Expects exactly one match. A wrong count is recorded as a failure but does not stop the
    // test: with several the first is returned, with none null.
    QQuickItem* one(const QString& name, QQuickItem* below = nullptr) const {
        const auto found = all(name, below);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.isEmpty() ? nullptr : found[0];
    }
    QString text_of(const QString& name) const {
        QQuickItem* item = one(name);
        return item ? item->property("text").toString() : QString();
    }
    // A missing item gives NaN, which equals nothing, so the comparison fails instead of the test
    // crashing.
    double prop(QQuickItem* item, const char* name) const { return item ? item->property(name).toDouble() : NAN; }
    // Clicks the item's centre and lets the bindings run. The ASSERT leaves only this helper, so
    // the calling test goes on after a missing item.
    void click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(qml.window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        QmlFixture::process(20);
    }
    // A drag on a slider's track through the given x offsets (sub-pixel).
    void drag(QQuickItem* slider, std::initializer_list<double> xs) {
        // Searched below the given slider, because each slider on the page has a track of the same
        // name.
        QQuickItem* track = one(QStringLiteral("slider_track"), slider);
        ASSERT_NE(track, nullptr);
        auto at = [&](double x) { return track->mapToScene(QPointF(x, 2.5)); };
        // The events are built by hand because QTest's mouse helpers take whole pixels, and the
        // rounding cases need offsets such as 1.25.
        auto send = [&](QEvent::Type type, QPointF p, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent e(type, p, qml.window()->mapToGlobal(p), button, buttons, {});
            QCoreApplication::sendEvent(qml.window(), &e);
        };
        // Each drag starts with a press at 100. The expected lists hold one entry per move, so
        // neither this press nor the release may send a value.
        send(QEvent::MouseButtonPress, at(100), Qt::LeftButton, Qt::LeftButton);
        // A move names no button as its cause but reports the left one as held, which is what
        // makes it a drag.
        for (double x : xs) send(QEvent::MouseMove, at(x), Qt::NoButton, Qt::LeftButton);
        // The release happens at the last offset, so the list must not be empty.
        send(QEvent::MouseButtonRelease, at(*(xs.end() - 1)), Qt::LeftButton, Qt::NoButton);
        QmlFixture::process(10);
    }
    // The labels of the selected options of a group.
    QStringList selected(const QString& group) const {
        QStringList out;
        // The label only has the text. Whether the option is selected is a property of the label's
        // parent.
        for (QQuickItem* b : all(QStringLiteral("option_label"), one(group)))
            if (b->parentItem()->property("selected").toBool()) out << b->property("text").toString();
        return out;
    }

    // Declared before the QML fixture, which gets its address: members are destroyed in reverse
    // order, so the state outlives the scene bound to it.
    SettingsWindow state;
    QmlFixture qml;
    QStringList sent;
};

// A corner radius is capped at half the height: 20 on a 38 px pill gives 19, 40 on 30 gives 15,
// and 6 stays 6. Only "floating" has a gap of 12 above it and round top corners.
TEST_F(AppearancePage, PreviewPillPerShape) {
    const struct {
        const char* shape;
        int radius, height;
        double y, top, bottom;
        int corners;
    } cases[] = {
        {"floating", 20, 38, 12, 19, 19, 0},
        {"curved", 20, 38, 0, 0, 19, 4},
        {"edge", 20, 38, 0, 0, 19, 0},
        {"hexagon", 20, 38, 0, 0, 19, 0},  // any other text looks like "edge"
        {"floating", 40, 30, 12, 15, 15, 0},
        {"floating", 6, 38, 12, 6, 6, 0},
    };
    for (const auto& c : cases) {
        state.set_pill_shape(c.shape);
        state.set_border_radius(c.radius);
        state.set_idle_height(c.height);
        QmlFixture::process(10);
        QQuickItem* card = one(QStringLiteral("appearance_preview"));
        QQuickItem* pill = one(QStringLiteral("preview_pill"));
        ASSERT_TRUE(card && pill);
        // The pill is centred in the card: in a card 700 px wide it starts at 220.
        EXPECT_DOUBLE_EQ(pill->x(), (card->width() - 260) / 2) << c.shape;
        EXPECT_DOUBLE_EQ(pill->y(), c.y) << c.shape;
        EXPECT_DOUBLE_EQ(pill->width(), 260);
        EXPECT_DOUBLE_EQ(pill->height(), c.height);
        EXPECT_DOUBLE_EQ(prop(pill, "top_radius"), c.top) << c.shape << " " << c.radius;
        EXPECT_DOUBLE_EQ(prop(pill, "bottom_radius"), c.bottom) << c.shape << " " << c.radius;
        // Square top corners: the background reaches above the pill by its radius.
        EXPECT_DOUBLE_EQ(one(QStringLiteral("preview_pill_background"), pill)->y(), -(c.bottom - c.top));
        const auto left = all(QStringLiteral("preview_left_corner_fill"));
        const auto right = all(QStringLiteral("preview_right_corner_edge"));
        // Counts the four corner pieces together: "curved" shows a fill and an edge on both sides,
        // the other shapes none.
        EXPECT_EQ(left.size() + right.size() + all(QStringLiteral("preview_left_corner_edge")).size() +
                      all(QStringLiteral("preview_right_corner_fill")).size(),
                  static_cast<qsizetype>(c.corners))
            << c.shape;
        if (c.corners) {
            // With the pill at 220, the left piece starts at 209 and the right one at 479, one
            // pixel inside the pill's right edge.
            EXPECT_DOUBLE_EQ(left[0]->x(), pill->x() - 11);
            EXPECT_DOUBLE_EQ(right[0]->x(), pill->x() + 260 - 1);
        }
    }
}

// An empty custom name falls back to a built-in one. "none" has no centred text item at all, while
// an unknown mode has one with empty text, which is why the table uses both nullptr and "".
TEST_F(AppearancePage, PreviewTextsPerDisplayMode) {
    const struct {
        const char* mode;
        const char* name;
        bool date_and_time;
        const char* idle;  // nullptr: no centred text
    } cases[] = {
        {"all", "", true, nullptr},   {"name", "", false, "LUMOX"}, {"name", "Ada", false, "Ada"},
        {"date", "", false, "SUN 7"}, {"clock", "", false, "07:47"}, {"none", "", false, nullptr},
        {"party", "", false, ""},  // a mode no button has: the pill shows nothing
    };
    for (const auto& c : cases) {
        state.set_idle_pill_mode(c.mode);
        state.set_idle_custom_name(c.name);
        QmlFixture::process(10);
        QQuickItem* pill = one(QStringLiteral("preview_pill"));
        const auto date = all(QStringLiteral("preview_date_text"));
        const auto time = all(QStringLiteral("preview_time_text"));
        const auto idle = all(QStringLiteral("preview_idle_text"));
        // ASSERT, because the checks below index into these lists.
        ASSERT_EQ(date.size(), c.date_and_time ? 1 : 0) << c.mode;
        ASSERT_EQ(time.size(), c.date_and_time ? 1 : 0) << c.mode;
        ASSERT_EQ(idle.size(), c.idle ? 1 : 0) << c.mode;
        if (c.date_and_time) {
            EXPECT_EQ(date[0]->property("text").toString(), "SUN 7");
            EXPECT_DOUBLE_EQ(date[0]->x(), 22);
            // The time is held by its right edge: in a pill 260 px wide it ends at 238, however
            // long it is.
            EXPECT_DOUBLE_EQ(time[0]->x() + time[0]->width(), pill->width() - 22);
            EXPECT_DOUBLE_EQ(date[0]->y(), (38 - date[0]->height()) / 2);
        }
        if (c.idle) {
            EXPECT_EQ(idle[0]->property("text").toString(), c.idle) << c.mode;
            EXPECT_DOUBLE_EQ(idle[0]->x(), (pill->width() - idle[0]->width()) / 2) << c.mode;
        }
    }
    // A name wider than the pill starts at its left edge (the clip cuts the rest).
    state.set_idle_pill_mode("name");
    state.set_idle_custom_name(QString(60, QChar('W')));
    QmlFixture::process(10);
    // Plain centring would go negative: a text 600 px wide in a pill of 260 would start at -170.
    // The position is held at 0 instead.
    EXPECT_DOUBLE_EQ(one(QStringLiteral("preview_idle_text"))->x(), 0);
}

// The preview's date gives way to its time as the pill's does: never under it.
TEST_F(AppearancePage, PreviewDateGivesWayToTheTime) {
    // The date shrinks in steps as the pill narrows: first in full, then without the weekday, then
    // not at all.
    const struct {
        int width;
        const char* date;  // empty: hidden
    } cases[] = {{260, "THU DEC 17"}, {184, "DEC 17"}, {120, ""}};
    state.set_idle_pill_mode("all");
    state.set_preview_date_text("THU DEC 17");
    state.set_preview_time_text("10:12 PM");
    for (const auto& c : cases) {
        state.set_idle_width(c.width);
        QmlFixture::process(10);
        QQuickItem* time = one(QStringLiteral("preview_time_text"));
        ASSERT_NE(time, nullptr);
        const auto date = all(QStringLiteral("preview_date_text"));
        ASSERT_EQ(date.size(), c.date[0] ? 1 : 0) << c.width;
        if (!date.isEmpty()) {
            EXPECT_EQ(date[0]->property("text").toString().toStdString(), c.date) << c.width;
            // At least 8 px must stay free between the end of the date and the start of the time.
            EXPECT_LE(date[0]->x() + date[0]->width() + 8, time->x()) << c.width;
        }
    }
}

TEST_F(AppearancePage, PreviewFill) {
    const struct {
        const char* mode;
        double opacity;
        int alpha;
    } cases[] = {{"transparent", 0.95, 242}, {"transparent", 0.1, 25},  {"solid", 0.1, 255},
                 {"transparent", 7.0, 255},  {"transparent", -1, 0},    {"glass", 0.5, 127},
                 {"transparent", std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        state.set_appearance_mode(c.mode);
        state.set_appearance_opacity(c.opacity);
        QmlFixture::process(10);
        const QColor fill = one(QStringLiteral("preview_pill_background"))->property("color").value<QColor>();
        EXPECT_EQ(fill.alpha(), c.alpha) << c.mode << " " << c.opacity;
        // rgb() sets the top byte to full alpha, so the mask leaves the colour alone. It must be
        // the same in every mode.
        EXPECT_EQ(fill.rgb() & 0xFFFFFF, 0x0A0A0Au);
    }
}

TEST_F(AppearancePage, OptionGroupsAndTheirSubControls) {
    // Window defaults.
    EXPECT_EQ(selected("display_mode_options"), QStringList{"Date & Time"});
    EXPECT_EQ(selected("shape_options"), QStringList{"Floating Pill"});
    EXPECT_EQ(selected("background_options"), QStringList{"Transparent"});
    EXPECT_EQ(all("clock_engine_button").size(), 1);
    EXPECT_EQ(all("brand_name_input").size(), 0);
    EXPECT_EQ(all("opacity_row_loader").size(), 1);
    EXPECT_TRUE(sent.isEmpty()) << "showing the page sends nothing";

    // The clock engine button belongs to the two modes that show a time, "all" and "clock", and
    // the name field to "name" only.
    const struct {
        const char* option;
        const char* sent;
        bool clock_engine, brand_name;
    } modes[] = {{"option_name", "idle-pill-mode=name", false, true},
                 {"option_date", "idle-pill-mode=date", false, false},
                 {"option_clock", "idle-pill-mode=clock", true, false},
                 {"option_none", "idle-pill-mode=none", false, false},
                 {"option_none", "idle-pill-mode=none", false, false},  // again: sent again
                 {"option_all", "idle-pill-mode=all", true, false}};
    for (const auto& m : modes) {
        // Cleared before each click, so that the list holds just what this click sent, also when
        // the option was already selected.
        sent.clear();
        click(one(m.option));
        EXPECT_EQ(sent, QStringList{m.sent});
        EXPECT_EQ(all("clock_engine_button").size(), m.clock_engine ? 1 : 0) << m.option;
        EXPECT_EQ(all("brand_name_input").size(), m.brand_name ? 1 : 0) << m.option;
    }
    // The test's callbacks only record, so the new value can only come from the page.
    EXPECT_EQ(state.get_idle_pill_mode(), "all") << "the click writes the property itself";

    // The buttons of a row share the width left over equally; all 34 high.
    const auto shapes = all("option_face", one("shape_options"));
    ASSERT_EQ(shapes.size(), 3);
    const double row = one("shape_options")->width();
    double widths = 0;
    for (QQuickItem* f : shapes) {
        EXPECT_EQ(f->height(), 34);
        widths += f->width();
    }
    // Three buttons leave two gaps, 16 px together. A row of 616 px leaves 600 for the buttons.
    EXPECT_DOUBLE_EQ(widths + 16, row);

    sent.clear();
    click(one("option_solid"));
    EXPECT_EQ(sent, QStringList{"appearance-mode=solid"});
    // A solid background does not use the opacity, so its row goes away.
    EXPECT_EQ(all("opacity_row_loader").size(), 0);
    click(one("option_curved"));
    EXPECT_EQ(state.get_pill_shape(), "curved");
    EXPECT_EQ(all("preview_left_corner_fill").size(), 1) << "the preview follows the click";

    // Stored texts that no button has: each group unselected, no sub-control.
    state.set_idle_pill_mode("party");
    state.set_pill_shape("hexagon");
    state.set_appearance_mode("glass");
    QmlFixture::process(10);
    EXPECT_TRUE(selected("display_mode_options").isEmpty());
    EXPECT_TRUE(selected("shape_options").isEmpty());
    EXPECT_TRUE(selected("background_options").isEmpty());
    // The counts are summed, so one check for 0 covers all three sub-controls.
    EXPECT_EQ(all("clock_engine_button").size() + all("brand_name_input").size() +
                  all("opacity_row_loader").size(),
              0);
}

// The track is 200 px long. Width runs from 150 to 400, so 101 gives 276.25 and sends 276, while
// 101.2 gives 276.5 and sends 277. Height runs from 20 to 100, so 1.25 gives 20.5 and sends 21.
// Offsets beyond the ends send the limit.
TEST_F(AppearancePage, SlidersRoundHalvesAwayAndClampToTheirRange) {
    struct Case {
        const char* slider;
        std::initializer_list<double> xs;
        // One entry per move, also when the value has not changed: -30 and 0 both send 150.
        QStringList sent;
    };
    // value = x / 200 * (max - min) + min, rounded, halves away from zero.
    const Case cases[] = {
        {"idle_width_slider", {-30, 0, 101, 101.2, 230}, {"idle-width=150", "idle-width=150", "idle-width=276",
                                                          "idle-width=277", "idle-width=400"}},
        {"idle_height_slider", {0, 1.25, 1.24, 250}, {"idle-height=20", "idle-height=21", "idle-height=20",
                                                      "idle-height=100"}},
        {"corner_smoothing_slider", {2.5, 7.4, -1, 199}, {"border-radius=1", "border-radius=1", "border-radius=0",
                                                          "border-radius=40"}},
    };
    for (const Case& c : cases) {
        sent.clear();
        drag(one(c.slider), c.xs);
        EXPECT_EQ(sent, c.sent) << c.slider;
    }
    // The properties hold the last values and the preview has followed.
    EXPECT_EQ(state.get_idle_width(), 400);
    EXPECT_EQ(state.get_idle_height(), 100);
    EXPECT_EQ(state.get_border_radius(), 40);
    QQuickItem* pill = one("preview_pill");
    EXPECT_DOUBLE_EQ(pill->width(), 400);
    EXPECT_DOUBLE_EQ(pill->height(), 100);
    // Half of the new height is 50, so the radius of 40 is no longer capped.
    EXPECT_DOUBLE_EQ(prop(pill, "bottom_radius"), 40);

    // The opacity row sends percent and writes the fraction first.
    sent.clear();
    // The range is 10 to 100 percent: offset 100 gives 100 / 200 * 90 + 10 = 55, and -20 is held
    // at 10.
    drag(one("opacity_row_loader"), {-20, 100, 0});
    EXPECT_EQ(sent, (QStringList{"appearance-opacity=10", "appearance-opacity=55", "appearance-opacity=10"}));
    EXPECT_DOUBLE_EQ(state.get_appearance_opacity(), 0.1);
    EXPECT_EQ(one("preview_pill_background")->property("color").value<QColor>().alpha(), 25);
}

// The text shows the stored value even outside the slider's range: 0.005 is 0.5 percent and rounds
// away from zero to 1. A value too large for an int is held at the largest int, and NaN shows as
// 0.
TEST_F(AppearancePage, OpacityRowShowsTheFractionAsRoundedPercent) {
    const struct {
        double fraction;
        const char* shown;
    } cases[] = {{0.95, "95%"},   {0.005, "1%"},  {-0.005, "-1%"}, {0.954, "95%"},
                 {1e10, "2147483647%"}, {std::numeric_limits<double>::quiet_NaN(), "0%"}};
    for (const auto& c : cases) {
        state.set_appearance_opacity(c.fraction);
        QmlFixture::process(10);
        QQuickItem* row = one("opacity_row_loader");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(one("slider_value", row)->property("text").toString(), c.shown) << c.fraction;
        // The knob stays on the track whatever the value.
        const double knob = one("slider_knob", row)->x();
        // The knob may hang 6 px over the left end of the 200 px track and starts at most 6 px
        // before its right end.
        EXPECT_GE(knob, -6);
        EXPECT_LE(knob, 194);
    }
    // Values set from code must not be sent back as if the user had changed them.
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(AppearancePage, BrandNameFieldAndClockEngineButton) {
    // The name field exists only in this mode, and choosing the mode sends a setting of its own,
    // so the list is cleared afterwards.
    click(one("option_name"));
    sent.clear();
    click(one("brand_name_input"));
    // Each key sends the whole text so far, not just the new letter.
    for (char ch : {'a', 'b', 'c'}) QTest::keyClick(qml.window(), ch);
    // Return sends nothing and leaves the focus in the field, so the Backspace after it still
    // edits the name.
    QTest::keyClick(qml.window(), Qt::Key_Return);
    QTest::keyClick(qml.window(), Qt::Key_Backspace);
    QmlFixture::process(10);
    EXPECT_EQ(sent, (QStringList{"idle-custom-name=a", "idle-custom-name=ab", "idle-custom-name=abc",
                                 "idle-custom-name=ab"}));
    EXPECT_EQ(state.get_idle_custom_name(), "ab");
    EXPECT_EQ(one("preview_idle_text")->property("text").toString(), "ab");

    click(one("option_clock"));
    sent.clear();
    click(one("clock_engine_button"));
    // The button only changes the page shown, which is not a setting, so nothing is sent.
    EXPECT_EQ(state.get_current_page(), "clock_panel");
    EXPECT_TRUE(sent.isEmpty());
}

}  // namespace
