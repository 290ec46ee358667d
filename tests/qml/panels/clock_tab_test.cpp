// The Clock tab's clock panel in the island: made when the tab is first
// shown, the face's hands at fixed times, the mode tabs and controls, and the
// "SET TIMER" sheet typed into with real key presses.
#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegion>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/clock_tick.h"
#include "panels_fixture.h"
#include "services/timer_state.h"
#include "support/program_font.h"
#include "ui/clock/clock_hands.h"
#include "ui/clock/clock_hands_item.h"

namespace {

using lumox::test::PanelsFixture;
namespace services = lumox::services;

struct ClockTab : ::testing::Test {
    PanelsFixture f;
    QQuickWindow* w = f.qml().window();
    std::vector<std::string> raised;

    void SetUp() override {
        f.show("clock");
        ASSERT_NE(f.item("clock_panel"), nullptr);
    }
    QString text_of(const char* name) {
        QQuickItem* i = f.item(name);
        return i ? i->property("text").toString() : QStringLiteral("<missing>");
    }
    void click(const char* name) { f.click(name); }
    // Real key presses into the focused field.
    void type(const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(w, *c);
    }
    void record_buttons() {
        auto& s = f.state();
        s.on_timer_start_pause([this] { raised.push_back("timer_start_pause"); });
        s.on_timer_reset([this] { raised.push_back("timer_reset"); });
        s.on_stopwatch_toggle([this] { raised.push_back("stopwatch_toggle"); });
        s.on_stopwatch_reset([this] { raised.push_back("stopwatch_reset"); });
        s.on_timer_display_double_clicked([this] { raised.push_back("timer_display"); });
    }
};

using lumox::test::InterAsTheProgramSetsIt;

TEST(ClockTabLazy, PanelsAreMadeWhenTheTabIsFirstShown) {
    PanelsFixture f;
    f.settle(50);
    EXPECT_EQ(f.item("clock_panel"), nullptr);
    EXPECT_EQ(f.item("world_clock_panel"), nullptr);
    f.state().set_active_tab("clock");
    f.settle(50);
    EXPECT_NE(f.item("clock_panel"), nullptr);
    EXPECT_NE(f.item("world_clock_panel"), nullptr);
    // Kept when the tab is left.
    f.state().set_active_tab("stats");
    f.settle(50);
    EXPECT_NE(f.item("clock_panel"), nullptr);
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().join("\n").toStdString();
}

TEST_F(ClockTab, HandsAtFixedTimes) {
    struct Case {
        int h, m, s;
        const char *hour, *minute, *second;
    };
    const Case cases[] = {
        {0, 0, 0, "M 77 77 L 77 33", "M 77 77 L 77 19", "M 77 77 L 77 11"},
        {12, 15, 15, "M 77 77 L 82.74315 33.376427", "M 77 77 L 134.98012 78.518265", "M 77 77 L 143 77"},
        {15, 30, 0, "M 77 77 L 119.50074 88.38804", "M 77 77 L 77 135", "M 77 77 L 77 11"},
        {9, 59, 59, "M 77 77 L 38.70435 55.333363", "M 77 77 L 76.898766 19.000088",
         "M 77 77 L 70.10112 11.361555"},
    };
    QQuickItem* face = f.item("clock_face");
    ASSERT_NE(face, nullptr);
    for (const Case& c : cases) {
        f.state().set_clock_hour(c.h);
        f.state().set_clock_minute(c.m);
        f.state().set_clock_second(c.s);
        f.settle();
        EXPECT_EQ(face->property("hour_path").toString().toStdString(), c.hour) << c.h << ":" << c.m;
        EXPECT_EQ(face->property("minute_path").toString().toStdString(), c.minute) << c.m << ":" << c.s;
        EXPECT_EQ(face->property("second_path").toString().toStdString(), c.second) << c.s;
    }
}

TEST_F(ClockTab, TimeTextsAndTheFourNumbersStayInsideTheDial) {
    f.state().set_clock_time_text("9:05:07 PM");
    f.state().set_clock_ampm_text("PM");
    f.state().set_clock_seconds_text("07");
    f.settle();
    EXPECT_EQ(text_of("clock_time_text"), "9:05:07 PM");
    EXPECT_EQ(text_of("clock_ampm_text"), "PM");
    EXPECT_EQ(text_of("clock_seconds_text"), "07");
    QQuickItem* twelve = f.item("clock_face_number_12");
    QQuickItem* six = f.item("clock_face_number_6");
    ASSERT_TRUE(twelve && six);
    EXPECT_DOUBLE_EQ(twelve->y(), 25);
    EXPECT_DOUBLE_EQ(six->y() + six->height(), 129);
    EXPECT_NEAR(twelve->x() + twelve->width() / 2, 77, 0.01);
}

// The default 12-hour time with AM/PM, and with seconds, is wider at 42 px
// than the 154 px column: it is drawn smaller rather than cut, and the AM/PM
// and seconds beside it stay inside the column. A short time keeps 42 px.
TEST_F(ClockTab, TimeRowFitsItsColumn) {
    struct Case {
        const char* time;
        bool natural_size;
    };
    const Case cases[] = {{"12:00", true}, {"2:39 PM", false}, {"12:59:59 PM", false}, {"23:59:59", false}};
    QQuickItem* time = f.item("clock_time_text");
    QQuickItem* seconds = f.item("clock_seconds_text");
    QQuickItem* column = f.item("clock_right_column");
    ASSERT_TRUE(time && seconds && column);
    for (const Case& c : cases) {
        f.state().set_clock_time_text(c.time);
        f.state().set_clock_seconds_text("59");
        f.settle();
        SCOPED_TRACE(c.time);
        const double painted = time->property("contentWidth").toDouble();
        EXPECT_LE(painted, time->width() + 0.5);
        EXPECT_GT(painted, 0);
        // The row lays out the time, 6 px, then the AM/PM and seconds column.
        EXPECT_LE(time->width() + 6 + seconds->width(), column->width());
        // Still large enough to read.
        EXPECT_GT(time->property("contentHeight").toDouble(), 20);
        if (c.natural_size) {
            EXPECT_GE(time->property("contentHeight").toDouble(), 42);  // not made smaller
        }
    }
}

// A time drawn smaller keeps one size while the seconds beside it change
// width: it is fitted against the widest seconds, and the row still fits.
TEST(ClockTimeRow, ASqueezedTimeKeepsItsSizeThroughTheMinute) {
    InterAsTheProgramSetsIt app_font;
    PanelsFixture f;
    f.show("clock");
    QQuickItem* time = f.item("clock_time_text");
    QQuickItem* seconds = f.item("clock_seconds_text");
    QQuickItem* column = f.item("clock_right_column");
    ASSERT_TRUE(time && seconds && column);
    f.state().set_clock_time_text("2:39 PM");
    std::set<double> widths, painted, seconds_widths;
    for (const char* s : {"11", "00", "47", "08", "59"}) {
        f.state().set_clock_seconds_text(s);
        f.settle();
        widths.insert(time->width());
        painted.insert(time->property("contentWidth").toDouble());
        seconds_widths.insert(seconds->width());
        EXPECT_LE(time->width() + 6 + seconds->width(), column->width()) << s;
    }
    ASSERT_GT(seconds_widths.size(), 1u) << "the seconds kept one width: nothing to show";
    EXPECT_EQ(widths.size(), 1u);
    EXPECT_EQ(painted.size(), 1u);
}

TEST_F(ClockTab, ModeTabsCounterLineAndControls) {
    record_buttons();
    f.state().set_timer_text("00:25:29");
    f.state().set_stopwatch_text("01:05.42");
    f.settle();
    EXPECT_EQ(text_of("timer_mode_text"), "00:25:29");

    struct Step {
        const char* click;
        const char* mode_after;
        const char* raised;  // nullptr: nothing
    };
    const Step steps[] = {
        {"clock_start_button", "timer", "timer_start_pause"},
        {"clock_reset_button", "timer", "timer_reset"},
        {"clock_flag_button", "timer", nullptr},
        {"clock_mode_tab_stopwatch", "stopwatch", nullptr},
        {"clock_start_button", "stopwatch", "stopwatch_toggle"},
        {"clock_reset_button", "stopwatch", "stopwatch_reset"},
        {"clock_counter_touch", "stopwatch", "timer_display"},
        {"clock_mode_tab_lap", "lap", nullptr},
        {"clock_start_button", "lap", "timer_start_pause"},
        {"clock_reset_button", "timer", "timer_reset"},  // reset from LAP returns to TIMER
    };
    QQuickItem* panel = f.item("clock_panel");
    for (const Step& s : steps) {
        raised.clear();
        click(s.click);
        EXPECT_EQ(panel->property("clock_mode").toString().toStdString(), s.mode_after) << s.click;
        if (s.raised) {
            EXPECT_EQ(raised, std::vector<std::string>{s.raised}) << s.click;
        } else {
            EXPECT_TRUE(raised.empty()) << s.click;
        }
        if (std::string(s.mode_after) == "stopwatch") {
            EXPECT_EQ(text_of("stopwatch_mode_text"), "01:05.42");
        }
        if (std::string(s.mode_after) == "lap") {
            EXPECT_EQ(text_of("laps_empty_note"), "No laps");
        }
    }

    // The glyph follows the running flag of the mode's counter.
    auto glyph = [&] { return f.item("clock_pause_glyph") != nullptr ? "pause" : "play"; };
    f.state().set_timer_running(true);
    f.settle();
    EXPECT_STREQ(glyph(), "pause");
    click("clock_mode_tab_stopwatch");
    EXPECT_STREQ(glyph(), "play") << "the stopwatch is stopped while the countdown runs";
}

// The editor opened by a double click, typed into and confirmed through the
// core's real handlers.
// A round control under the pointer, its ring and its glow (blur 24, so
// 12 px beyond the shadow's box) stay whole inside the clipped clock layer:
// nothing of them is cut flat at the layer's bottom.
TEST_F(ClockTab, HoveredControlsAndTheirGlowsStayInsideTheLayer) {
    f.state().set_timer_running(true);
    f.settle();
    QQuickItem* layer = f.item("clock_layer");
    ASSERT_NE(layer, nullptr);
    for (const char* name : {"clock_reset_button", "clock_start_button", "clock_flag_button"}) {
        SCOPED_TRACE(name);
        QQuickItem* button = f.item(name);
        ASSERT_NE(button, nullptr);
        QTest::mouseMove(w, f.centre(name));
        f.settle(400);  // the grow ends
        const double size = button->property("shown_size").toDouble();
        EXPECT_DOUBLE_EQ(size, button->property("hovered_size").toDouble());
        const double below = (button->height() + size) / 2 + button->property("shadow_offset_y").toDouble() + 12;
        EXPECT_LE(button->mapToItem(layer, QPointF(0, below)).y(), layer->height());
    }
}

TEST_F(ClockTab, PickerTakesTypedTextsAndSetsTheCountdown) {
    auto timer = std::make_shared<services::SharedTimerState>();
    std::vector<bool> focusable;
    auto actions = std::make_shared<lumox::core::ClockActions>(
        timer, lumox::core::PlaySound{}, [&](bool on) { focusable.push_back(on); });
    lumox::core::install_clock_handlers(f.state(), actions);

    struct Case {
        const char *h, *m, *s;
        std::uint64_t seconds;
    };
    const Case cases[] = {
        {"0", "90", "0", 5400},    {"1", "", "ab", 3600},      {" 7 ", "+7", "-5", 7 * 3600 + 7 * 60},
        {"0", "0", "5", 5},        {"999", "99", "99", 359999}, {"1.5", "2", "x3", 120},
    };
    for (const Case& c : cases) {
        f.state().set_timer_text("00:25:30");
        click("clock_counter_touch");
        click("clock_counter_touch");
        ASSERT_TRUE(f.state().get_timer_editor_open());
        ASSERT_NE(f.item("timer_picker"), nullptr);
        EXPECT_EQ(f.state().get_timer_edit_minutes(), "25");
        for (auto [field, text] : {std::pair{"timer_field_h", c.h}, {"timer_field_m", c.m}, {"timer_field_s", c.s}}) {
            click(field);
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(w, Qt::Key_Backspace);
            type(text);
            f.settle();
        }
        EXPECT_EQ(f.state().get_timer_edit_hours(), c.h);
        EXPECT_EQ(f.state().get_timer_edit_minutes(), c.m);
        EXPECT_EQ(f.state().get_timer_edit_seconds(), c.s);
        click("timer_set_button");
        EXPECT_FALSE(f.state().get_timer_editor_open());
        EXPECT_EQ(f.item("timer_picker"), nullptr);
        EXPECT_EQ(services::read_clock_state(*timer).timer_total_secs, c.seconds) << c.h << "|" << c.m << "|" << c.s;
        EXPECT_FALSE(services::read_clock_state(*timer).timer_running);
    }
    ASSERT_GE(focusable.size(), 2 * std::size(cases));
    EXPECT_EQ(focusable.front(), true);
    EXPECT_EQ(focusable.back(), false);

    // CANCEL keeps the typed texts and the countdown.
    click("clock_counter_touch");
    click("clock_counter_touch");
    click("timer_field_s");
    type("9");
    f.settle();
    const QString typed = f.state().get_timer_edit_seconds();
    click("timer_cancel_button");
    EXPECT_FALSE(f.state().get_timer_editor_open());
    EXPECT_EQ(f.state().get_timer_edit_seconds(), typed);
    EXPECT_EQ(services::read_clock_state(*timer).timer_total_secs, 120u);
}

// A tick of the clock (the face's hands, the time texts and the world
// clocks' dials, all written together once a second) is drawn in one frame:
// the whole island drawn twice a second would double the cost of leaving
// the tab open. Laid out in the program's own face, whose digits differ in
// width, the seconds move what stands beside them at some ticks; those too
// are one frame.
TEST(ClockTick, OneTickIsOneFrame) {
    InterAsTheProgramSetsIt app_font;
    PanelsFixture f;
    f.show("clock");
    f.state().set_world_city_visible_ny(true);
    f.state().set_world_city_visible_ldn(true);
    // The frames for the cities and the first time are drawn before counting.
    f.frames_for([&] { f.state().set_clock_time_text(QStringLiteral("9:05:00 PM")); });
    const QString seconds[] = {"11", "08", "14", "40"};
    std::set<double> seconds_widths;
    for (int s = 0; s < int(std::size(seconds)); ++s) {
        const int frames = f.frames_for([&] {
            f.state().set_clock_second(s + 1);
            f.state().set_clock_seconds_text(seconds[s]);
            f.state().set_clock_time_text(QStringLiteral("9:05:%1 PM").arg(seconds[s]));
            f.state().set_world_ny_minute(s + 1);
        });
        EXPECT_EQ(frames, 1) << "tick " << seconds[s].toStdString();
        seconds_widths.insert(f.item("clock_seconds_text")->implicitWidth());
    }
    EXPECT_GT(seconds_widths.size(), 1u) << "the seconds kept one width: the face is not the program's";
}

// Closed, the island draws no frame for the clock: the hidden clock panels
// hold what they showed. Opened again they show the time written meanwhile.
TEST_F(ClockTab, ClosedItDrawsNoFrameForTheClockAndOpenedItShowsTheLatestTime) {
    f.state().set_world_city_visible_ny(true);
    f.frames_for([&] { f.state().set_content_visible(false); });
    for (int s = 1; s <= 3; ++s) {
        f.state().set_clock_second(s);
        f.state().set_clock_seconds_text(QStringLiteral("0%1").arg(s));
        f.state().set_clock_time_text(QStringLiteral("9:05:0%1 PM").arg(s));
        f.state().set_world_ny_minute(s);
        EXPECT_EQ(f.frames_during(300), 0) << "tick " << s;
    }
    EXPECT_GT(f.frames_for([&] { f.state().set_content_visible(true); }), 0);
    EXPECT_EQ(text_of("clock_time_text"), "9:05:03 PM");
    EXPECT_EQ(text_of("clock_seconds_text"), "03");
}

// The hands as the face paints them: each in its colour and width with round
// caps past its tip, the second hand over the others, edges antialiased.
TEST(ClockHands, PaintsEachHandRoundCappedInItsColourSecondOnTop) {
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QColor white(Qt::white), amber("#FFAE00");
    const lumox::ui::ClockHand hands[] = {
        {"M 50 50 L 50 20", 4, white},   // up
        {"M 50 50 L 80 50", 2, white},   // right
        {"M 50.5 50 L 50.5 10", 1.2, amber}, // up, over the hour hand
    };
    lumox::ui::paint_clock_hands(image, hands, 3);
    struct Probe {
        const char* where;
        QPoint at;
        QColor colour;   // invalid: nothing there
    };
    const Probe probes[] = {
        {"hour hand beside the second hand", {48, 30}, white},
        {"second hand over the hour hand", {50, 30}, amber},
        {"second hand past the hour hand's tip", {50, 14}, amber},
        {"minute hand", {70, 50}, white},
        {"minute hand's round cap past its tip", {80, 50}, white},
        {"nothing beyond the minute hand's cap", {83, 50}, QColor()},
        {"nothing beside the hands", {30, 30}, QColor()},
    };
    for (const Probe& p : probes) {
        const QColor got = image.pixelColor(p.at);
        if (!p.colour.isValid()) {
            EXPECT_EQ(got.alpha(), 0) << p.where;
            continue;
        }
        EXPECT_GE(got.alpha(), 120) << p.where;
        EXPECT_NEAR(got.green(), p.colour.green(), 40) << p.where;
        EXPECT_NEAR(got.blue(), p.colour.blue(), 40) << p.where;
    }
    int partial = 0;
    for (int y = 44; y < 56; ++y) {
        for (int x = 78; x < 84; ++x) {
            const int a = image.pixelColor(x, y).alpha();
            if (a > 0 && a < 255) ++partial;
        }
    }
    EXPECT_GT(partial, 0) << "the minute hand's cap has no antialiased edge";
}

}  // namespace

namespace {

// Times whose hands stand on the axes (12, 3, 6 and 9 o'clock) and at 45°
// between them, where a hand's box is narrowest or widest.
struct HandTime {
    int h, m, s;
};
constexpr HandTime kHandTimes[] = {
    {0, 0, 0},    {3, 0, 15},   {6, 0, 30},   {9, 0, 45},  {12, 15, 0},  {12, 30, 0}, {12, 45, 0},
    {1, 30, 30},  {4, 22, 30},  {7, 37, 30},  {10, 52, 30}, {10, 30, 8}, {4, 22, 7},  {7, 7, 52},
};

// The face's three hands at a time of day, as the face draws them.
std::vector<lumox::ui::ClockHand> face_hands(const HandTime& t) {
    namespace ui = lumox::ui;
    const QColor white(Qt::white), amber("#FFAE00");
    return {{ui::hand_path(77, 44, ui::hour_hand_angle(t.h, t.m)), 3.5, white},
            {ui::hand_path(77, 58, ui::minute_hand_angle(t.m, t.s)), 2.2, white},
            {ui::hand_path(77, 66, float(t.s * 6)), 1.2, amber}};
}

// How many pixels differ by more than `tolerance` in a channel.
int pixels_apart(const QImage& a, const QImage& b, int tolerance) {
    if (a.size() != b.size()) return a.width() * a.height() + 1;
    int apart = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                || std::abs(qBlue(p) - qBlue(q)) > tolerance || std::abs(qAlpha(p) - qAlpha(q)) > tolerance)
                ++apart;
        }
    }
    return apart;
}

}  // namespace

// Each hand is painted in a picture of its own box, copied where the box
// stands: at 1, 1.5 and 2 device pixels a logical one the hands land on the
// pixels they cover painted together over the whole dial, none moved and
// none cut at its box's edge.
TEST(ClockHandBoxes, EachHandInItsBoxLandsOnThePixelsOfTheWholeDial) {
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        const int side = int(std::lround(154 * ratio));
        for (const HandTime& t : kHandTimes) {
            const auto hands = face_hands(t);
            QImage whole(side, side, QImage::Format_ARGB32_Premultiplied);
            whole.setDevicePixelRatio(ratio);
            whole.fill(Qt::transparent);
            lumox::ui::paint_clock_hands(whole, hands.data(), int(hands.size()));
            QImage boxed(side, side, QImage::Format_ARGB32_Premultiplied);
            boxed.fill(Qt::transparent);
            QPainter onto(&boxed);
            for (const auto& hand : hands) {
                const QRectF box = lumox::ui::clock_hand_box(hand, ratio);
                const QRectF device(box.topLeft() * ratio, box.size() * ratio);
                ASSERT_EQ(device, QRectF(device.toRect())) << "box off the device pixels at " << ratio;
                ASSERT_EQ(box, QRectF(box.toRect())) << "box off the logical pixels at " << ratio;
                QImage piece(device.size().toSize(), QImage::Format_ARGB32_Premultiplied);
                piece.setDevicePixelRatio(ratio);
                piece.fill(Qt::transparent);
                lumox::ui::paint_clock_hand_in_box(piece, hand, box);
                piece.setDevicePixelRatio(1);
                onto.drawImage(device.topLeft(), piece);
            }
            onto.end();
            whole.setDevicePixelRatio(1);
            EXPECT_EQ(pixels_apart(whole, boxed, 1), 0)
                << t.h << ":" << t.m << ":" << t.s << " at " << ratio;
        }
    }
}

namespace {

// The face on screen, hands as items of their boxes: at each time the
// window shows the dial with the hands painted over it as one picture of the
// whole dial would show them.
TEST_F(ClockTab, FaceShowsTheHandsWhereTheWholeDialPaintedThem) {
    QQuickItem* face = f.item("clock_face");
    QQuickItem* cap = f.item("clock_centre_cap");
    ASSERT_NE(face, nullptr);
    ASSERT_NE(cap, nullptr);
    QQuickItem* hand_items[] = {f.item("clock_hour_hand"), f.item("clock_minute_hand"),
                                f.item("clock_second_hand")};
    for (QQuickItem* i : hand_items) ASSERT_NE(i, nullptr);
    const QPointF at = face->mapToScene(QPointF(0, 0));
    ASSERT_EQ(at, QPointF(at.toPoint())) << "the face off whole pixels";
    const QRect rect(at.toPoint(), QSize(154, 154));
    const auto shot = [&] {
        f.settle();
        return w->grabWindow().copy(rect).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    // The cap is drawn over the hands' root: left out of both pictures.
    cap->setVisible(false);
    for (const HandTime& t : kHandTimes) {
        f.state().set_clock_hour(t.h);
        f.state().set_clock_minute(t.m);
        f.state().set_clock_second(t.s);
        const QImage shown = shot();
        for (QQuickItem* i : hand_items) i->setVisible(false);
        const QImage dial = shot();
        for (QQuickItem* i : hand_items) i->setVisible(true);
        QImage expected = dial;
        const auto hands = face_hands(t);
        QImage whole(154, 154, QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        lumox::ui::paint_clock_hands(whole, hands.data(), int(hands.size()));
        {
            QPainter p(&expected);
            p.drawImage(0, 0, whole);
        }
        EXPECT_GT(pixels_apart(shown, dial, 2), 100) << "no hands drawn at " << t.h << ":" << t.m << ":" << t.s;
        EXPECT_EQ(pixels_apart(shown, expected, 2), 0) << t.h << ":" << t.m << ":" << t.s;
    }
    cap->setVisible(true);
}

}  // namespace

namespace {

// What the software painter drew again at each frame, from its own account
// of the frame: the region of its "render" line (the category
// qt.scenegraph.softwarecontext.renderer). The window is made with the
// software painter, as where no GPU draws.
class SoftwareRepaints {
public:
    SoftwareRepaints() : api_(QQuickWindow::graphicsApi()) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    ~SoftwareRepaints() {
        stop();
        QQuickWindow::setGraphicsApi(api_);
    }
    void start() {
        drawn_ = QRegion();
        QLoggingCategory::setFilterRules(QStringLiteral("qt.scenegraph.softwarecontext.renderer.debug=true"));
        previous_ = qInstallMessageHandler(&SoftwareRepaints::collect);
    }
    void stop() {
        if (!previous_) return;
        qInstallMessageHandler(previous_);
        previous_ = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }
    QRegion drawn() const { return drawn_; }

private:
    static void collect(QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.startsWith(QLatin1String("render QRegion("))) return;
        // The rectangles of the region as QDebug writes them: "(x,y wxh)".
        static const QRegularExpression rect(QStringLiteral(R"(\((-?\d+),(-?\d+) (\d+)x(\d+)\))"));
        for (const QRegularExpressionMatch& m : rect.globalMatch(message))
            drawn_ += QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    }

    QSGRendererInterface::GraphicsApi api_;
    QtMessageHandler previous_ = nullptr;
    static inline QRegion drawn_;
};

int area(const QRegion& region) {
    int sum = 0;
    for (const QRect& r : region) sum += r.width() * r.height();
    return sum;
}

// A second draws again the boxes of the hands that moved, with what lies
// under them: not the dial's whole square, on the clock face and on a world
// clock's small dial alike. (The dial as Shapes or a layer was drawn again
// whole by the software painter at every frame.)
TEST(ClockFaceRepaint, ASecondDrawsAgainTheHandsThatMovedNotTheWholeDial) {
    SoftwareRepaints repaints;
    PanelsFixture f;
    f.show("clock");
    ASSERT_EQ(QQuickWindow::sceneGraphBackend(), QStringLiteral("software"));
    f.state().set_world_city_visible_ny(true);
    f.frames_for([&] {
        f.state().set_clock_hour(4);
        f.state().set_clock_minute(20);
        f.state().set_clock_second(10);
    });
    const auto square = [&](const char* name) {
        QQuickItem* i = f.item(name);
        return i ? QRect(i->mapToScene(QPointF(0, 0)).toPoint(), i->size().toSize()) : QRect();
    };
    const QRect face = square("clock_face");
    const QRect small = square("dial_face");
    ASSERT_FALSE(face.isEmpty());
    ASSERT_FALSE(small.isEmpty());
    repaints.start();
    EXPECT_EQ(f.frames_for([&] { f.state().set_clock_second(11); }), 1);
    repaints.stop();
    const QRegion drawn = repaints.drawn();
    // The second hand moved on from 2 o'clock and the minute hand by a tenth
    // of a degree at 4: their boxes lie on the right, the hour hand kept still.
    EXPECT_GT(area(drawn & face), 0) << "the second hand was not drawn again";
    EXPECT_LT(area(drawn & face), face.width() * face.height() / 2);
    EXPECT_FALSE(drawn.contains(face.topLeft() + QPoint(20, 134))) << "the dial's lower left was drawn again";
    // The small dial's hands, tails included, cover most of it: not all.
    EXPECT_LT(area(drawn & small), small.width() * small.height()) << "the small dial was drawn again whole";
}

}  // namespace
