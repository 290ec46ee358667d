// The collapsed pill's content: idle texts per mode, the waveform while media
// plays, the time making room for the alert display, click to expand.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QQuickItem>
#include <QScreen>
#include <QWindow>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/animation_clock.h"
#include "support/qml_fixture.h"
#include "ui/pill_wave_bars.h"
#include "ui/vedudo_window.h"

using lumox::test::QmlFixture;
using lumox::ui::PillWaveBars;
using lumox::ui::VedudoWindow;
using lumox::ui::paint_wave_bars;

namespace {

// The text an element shows, or "-" when the element does not exist.
QString shown(const QmlFixture& qml, const char* loader) {
    QObject* l = qml.find(loader);
    if (!l) return "-";
    auto* item = l->property("item").value<QObject*>();
    if (!item) return "-";
    if (item->objectName() != "idle_date" && item->objectName() != "idle_time") {
        QObject* text = item->findChild<QObject*>("idle_text");
        return text ? text->property("text").toString() : "?";
    }
    return item->property("text").toString();
}

}  // namespace

TEST(PillContent, IdleModesAndWaveform) {
    struct Case {
        const char* mode;
        const char* name;
        bool waveform_option, playing;
        const char *date, *text, *time;
        bool waveform;
    };
    const Case cases[] = {
        {"all", "", false, false, "TUE DEC 15", "", "21:45", false},
        {"name", "", false, false, "-", "LUMOX", "-", false},
        {"name", "my Pill", false, false, "-", "my Pill", "-", false},
        {"date", "", false, false, "-", "TUE DEC 15", "-", false},
        {"clock", "", false, false, "-", "21:45", "-", false},
        {"none", "x", false, false, "-", "", "-", false},
        {"bogus", "", false, false, "-", "", "-", false},
        {"all", "", true, true, "-", "-", "-", true},    // only the bars
        {"name", "", true, true, "-", "-", "-", true},
        {"all", "", true, false, "TUE DEC 15", "", "21:45", false},  // paused: texts as without the option
        {"all", "", false, true, "TUE DEC 15", "", "21:45", false},
    };
    for (const Case& c : cases) {
        VedudoWindow state;
        state.set_idle_pill_mode(c.mode);
        state.set_idle_custom_name(c.name);
        state.set_date_text("TUE DEC 15");
        state.set_idle_clock_text("21:45");
        state.set_media_pill_waveform(c.waveform_option);
        state.set_media_playing(c.playing);
        QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
        EXPECT_EQ(shown(qml, "idle_date_loader"), c.date) << c.mode;
        EXPECT_EQ(shown(qml, "idle_text_loader"), c.text) << c.mode;
        EXPECT_EQ(shown(qml, "idle_time_loader"), c.time) << c.mode;
        EXPECT_EQ(qml.find("pill_waveform") != nullptr, c.waveform) << c.mode;
    }
}

TEST(PillContent, WaveformBarsBreatheInTheirOwnWindowOverThePill) {
    VedudoWindow state;
    state.set_media_pill_waveform(true);
    state.set_media_playing(true);
    QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
    QQuickItem* wave = qml.item("pill_waveform");
    auto* bars = qobject_cast<PillWaveBars*>(qml.item("pill_wave_bars"));
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(bars, nullptr);
    EXPECT_DOUBLE_EQ(wave->y(), 10);  // (38 - 18) / 2
    // 12 bars of 2 with gaps of 2 are 46 wide, centred in the 260 pill.
    EXPECT_DOUBLE_EQ(bars->width(), 46);
    EXPECT_DOUBLE_EQ(bars->height(), 18);
    EXPECT_DOUBLE_EQ(bars->mapToItem(wave, QPointF(0, 0)).x(), (260 - 46) / 2.0);

    // Bar i is shortest when t - phase is a whole number of periods and
    // tallest half a period later; phases and periods differ, so the bars
    // never move in step.
    struct Case {
        double t;
        int bar;
        double height;
    };
    const Case cases[] = {{50, 0, 7.2}, {600, 0, 18}, {1150, 0, 7.2}, {600, 11, 7.2}, {1200, 11, 18}, {1000, 9, 18}};
    for (const Case& c : cases) {
        bars->set_clock([t = c.t] { return t; });  // a new clock takes a step at once
        const QVariantList heights = bars->bar_heights();
        ASSERT_EQ(heights.size(), 12);
        EXPECT_NEAR(heights[c.bar].toDouble(), c.height, 1e-9) << c.t << " bar " << c.bar;
        EXPECT_NE(heights[0].toDouble(), heights[1].toDouble()) << c.t;
    }

    // They are drawn in a child window of the island laid over the item,
    // which takes no input, so a click on the bars reaches the pill.
    QWindow* drawn = bars->bars_window();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->parent(), qml.window());
    EXPECT_TRUE(drawn->isVisible());
    EXPECT_TRUE(drawn->flags() & Qt::WindowTransparentForInput);
    EXPECT_EQ(drawn->geometry(), bars->mapRectToScene(QRectF(0, 0, 46, 18)).toRect());
    EXPECT_TRUE(bars->stepping());
}

// The largest difference of one colour channel between two images of one size.
static int largest_difference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                std::abs(p.blue() - q.blue())});
        }
    }
    return largest;
}

// Each step shows in the bars' window at once: what the window holds after a
// step is what that step's look paints, and the next step's look replaces it.
TEST(PillContent, EachStepIsWhatTheBarsWindowShows) {
    VedudoWindow state;
    state.set_media_pill_waveform(true);
    state.set_media_playing(true);
    QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
    auto* bars = qobject_cast<PillWaveBars*>(qml.item("pill_wave_bars"));
    ASSERT_NE(bars, nullptr);
    QWindow* drawn = bars->bars_window();
    ASSERT_NE(drawn, nullptr);
    qml.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(drawn));
    // The pill has faded in: the solid pill is opaque, as a grab is.
    ASSERT_TRUE(QmlFixture::process_until([&] { return bars->look().opacity == 1; }));
    QImage previous;
    for (double t : {0.0, 300.0, 650.0}) {
        bars->set_clock([t] { return t; });  // a new clock takes a step at once
        QImage want(drawn->size(), QImage::Format_ARGB32_Premultiplied);
        paint_wave_bars(want, bars->look());
        const QImage got = drawn->screen()->grabWindow(drawn->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        want = want.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(got.size(), want.size()) << t;
        // The window's surface blends edges with its own rounding.
        EXPECT_LE(largest_difference(got, want), 6) << "t " << t;
        if (!previous.isNull()) {
            EXPECT_GT(largest_difference(got, previous), 60) << "t " << t;
        }
        previous = got;
    }
}

TEST(PillContent, WaveformStepsOnlyWhileItShows) {
    VedudoWindow state;
    state.set_media_pill_waveform(true);
    state.set_media_playing(true);
    QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
    QPointer<PillWaveBars> bars = qobject_cast<PillWaveBars*>(qml.item("pill_wave_bars"));
    ASSERT_NE(bars, nullptr);
    ASSERT_TRUE(bars->stepping());
    QPointer<QWindow> drawn = bars->bars_window();

    // Auto-hidden, the pill fades out above the screen: the bars stop and
    // their window goes with the pill.
    state.set_auto_hide(true);
    EXPECT_TRUE(QmlFixture::process_until([&] { return !bars->stepping(); }));
    EXPECT_FALSE(drawn->isVisible());
    state.set_pill_hovered(true);
    EXPECT_TRUE(QmlFixture::process_until([&] { return bars->stepping(); }));
    EXPECT_TRUE(drawn->isVisible());

    // Paused, the bars and their window are gone.
    state.set_media_playing(false);
    EXPECT_TRUE(QmlFixture::process_until([&] { return bars.isNull(); }));
    EXPECT_TRUE(drawn.isNull());
}

TEST(PillContent, WaveformWindowPaintsThePillFillBehindWhiteBars) {
    const QColor fill = QColor::fromRgbF(10 / 255.0, 10 / 255.0, 10 / 255.0, 0.8);
    struct Case {
        double opacity;
        int fill_alpha, bar_alpha, bar_red_min;
    };
    // At half opacity the white bar over the half-faded fill: alpha 0.5 +
    // 0.4 * 0.5 = 0.7.
    for (const Case c : {Case{1, 204, 255, 250}, Case{0.5, 102, 178, 180}}) {
        QImage image(46, 18, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        paint_wave_bars(image, {fill, std::vector<double>(12, 10.0), c.opacity});
        // Between the bars and above and below them: the pill's fill, not
        // what the image held before.
        for (const QPoint p : {QPoint(2, 9), QPoint(0, 0), QPoint(45, 17), QPoint(1, 1)}) {
            const QColor got = image.pixelColor(p);
            EXPECT_NEAR(got.alpha(), c.fill_alpha, 2) << p.x() << "," << p.y();
            EXPECT_NEAR(got.red(), 10, 2) << p.x() << "," << p.y();
        }
        // Inside bar 0 (x 0..2, y 4..14) and bar 11 (x 44..46): white.
        for (const QPoint p : {QPoint(1, 9), QPoint(44, 6), QPoint(45, 12)}) {
            const QColor got = image.pixelColor(p);
            EXPECT_NEAR(got.alpha(), c.bar_alpha, 2) << p.x() << "," << p.y();
            EXPECT_GE(got.red(), c.bar_red_min) << p.x() << "," << p.y();
        }
    }
}

// Each bar is drawn as a white rounded bar of its height, centred and
// antialiased at fractional heights, at the painter's pixel ratio: what one
// rounded rectangle per bar would draw, an edge pixel within about a tenth
// (Qt covers one shape a little differently at different places); a bar a
// pixel off or a pixel taller shows as 200 and more.
TEST(PillContent, WaveformBarsAreTheirHeightsAtAnyPixelRatio) {
    const std::vector<double> heights = {7.2, 7.31, 8.5, 9.37, 10.0, 11.111, 12.5, 13.75, 15.02, 16.6, 17.99, 18};
    for (const qreal ratio : {1.0, 1.25, 2.0}) {
        const QSize pixels(qCeil(46 * ratio), qCeil(18 * ratio));
        QImage got(pixels, QImage::Format_ARGB32_Premultiplied), want(pixels, QImage::Format_ARGB32_Premultiplied);
        for (QImage* image : {&got, &want}) {
            image->setDevicePixelRatio(ratio);
            image->fill(Qt::transparent);
        }
        paint_wave_bars(got, {QColor(10, 10, 10), heights, 1});
        QPainter direct(&want);
        direct.fillRect(QRectF(0, 0, 46, 18), QColor(10, 10, 10));
        direct.setRenderHint(QPainter::Antialiasing);
        direct.setPen(Qt::NoPen);
        direct.setBrush(Qt::white);
        for (std::size_t i = 0; i < heights.size(); ++i)
            direct.drawRoundedRect(QRectF(i * 4.0, (18 - heights[i]) / 2, 2, heights[i]), 1, 1);
        direct.end();
        EXPECT_LE(largest_difference(got, want), 24) << "ratio " << ratio;
    }
}

TEST(PillContent, TimeMakesRoomForTheAlertDisplay) {
    VedudoWindow state;
    QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
    auto* time = qml.find("idle_time_loader")->property("item").value<QQuickItem*>();
    auto* date = qml.find("idle_date_loader")->property("item").value<QQuickItem*>();
    ASSERT_TRUE(time && date);
    EXPECT_DOUBLE_EQ(date->x(), 22);
    EXPECT_DOUBLE_EQ(time->x() + time->width(), 260 - 22);
    state.set_camera_active(true);  // a persistent indicator shows
    QmlFixture::process(400);
    EXPECT_DOUBLE_EQ(time->x() + time->width(), 260 - 55);
    state.set_camera_active(false);
    QmlFixture::process(400);
    EXPECT_DOUBLE_EQ(time->x() + time->width(), 260 - 22);
}

// The alert display is made when an alert shows and dropped when none does;
// it is made again, with the island it reads, at every later alert.
TEST(PillContent, AlertDisplayIsMadeAgainForEveryAlert) {
    VedudoWindow state;
    QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
    QObject* host = qml.find("alert_hud_host");
    ASSERT_TRUE(host);
    EXPECT_EQ(host->property("item").value<QObject*>(), nullptr);
    for (int round = 0; round < 2; ++round) {
        state.set_camera_active(true);
        QmlFixture::process(50);
        auto* hud = host->property("item").value<QObject*>();
        ASSERT_TRUE(hud) << "round " << round;
        EXPECT_EQ(hud->property("island").value<QObject*>(), qml.root()) << "round " << round;
        state.set_camera_active(false);
        QmlFixture::process(50);
        EXPECT_EQ(host->property("item").value<QObject*>(), nullptr) << "round " << round;
    }
}

namespace {

// Every text the pill shows: visible, not empty, as drawn (an elided text
// as far as its ellipsis), in pill coordinates.
void collect_texts(QQuickItem* item, QQuickItem* pill, std::vector<std::pair<QString, QRectF>>& out) {
    if (!item->isVisible() || item->opacity() <= 0) return;
    if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty()) {
        const QPointF at = item->mapToItem(pill, QPointF(0, 0));
        out.emplace_back(item->objectName(), QRectF(at, QSizeF(item->property("contentWidth").toDouble(),
                                                               item->property("contentHeight").toDouble())));
    }
    for (QQuickItem* child : item->childItems()) collect_texts(child, pill, out);
}

}  // namespace

// Date & Time at every width the idle width slider allows: the date gives way
// to the time (whole, without its weekday, or hidden), and no two texts come
// closer than 8 px, with or without the seconds, AM/PM and an indicator.
TEST(PillContent, DateAndTimeNeverMeetAtAnyIdleWidth) {
    lumox::test::AnimationClock clock;
    const char* times[] = {"9:05", "12:02 PM", "12:02:33 PM", "23:59:59"};
    for (const bool indicator : {false, true}) {
        VedudoWindow state;
        state.set_idle_pill_mode("all");
        state.set_date_text("WED DEC 16");
        // Charging, shown as its percentage: the indicator with a text.
        state.set_battery_percent(100);
        state.set_battery_charging(indicator);
        state.set_always_on_charging(true);
        state.set_always_on_charging_mode("pct");
        QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
        QQuickItem* pill = qml.item("pill_content");
        ASSERT_NE(pill, nullptr);
        auto* date = qml.find("idle_date_loader")->property("item").value<QQuickItem*>();
        ASSERT_NE(date, nullptr);
        for (int width = 150; width <= 400; ++width) {
            for (const char* time : times) {
                state.set_idle_width(width);
                state.set_idle_clock_text(time);
                clock.advance_by(300);  // the time's glide ends
                ASSERT_DOUBLE_EQ(pill->width(), width);
                std::vector<std::pair<QString, QRectF>> texts;
                collect_texts(pill, pill, texts);
                const auto named = [&](const char* name) {
                    return std::count_if(texts.begin(), texts.end(), [&](const auto& t) { return t.first == name; });
                };
                const std::string where = std::to_string(width) + " px, " + time + (indicator ? ", charging" : "");
                ASSERT_EQ(named("idle_time"), 1) << where;
                ASSERT_EQ(named("battery_percent"), indicator ? 1 : 0) << where;
                for (size_t i = 0; i < texts.size(); ++i)
                    for (size_t j = i + 1; j < texts.size(); ++j) {
                        const QRectF& a = texts[i].second;
                        const QRectF& b = texts[j].second;
                        ASSERT_GE(std::max(b.left() - a.right(), a.left() - b.right()), 8)
                            << where << ": " << texts[i].first.toStdString() << " " << a.left() << ".." << a.right()
                            << " and " << texts[j].first.toStdString() << " " << b.left() << ".." << b.right();
                    }
                // Whole, or whole words: never a stub such as "WED …".
                if (named("idle_date") == 1) {
                    const QString shown = date->property("text").toString();
                    ASSERT_TRUE(shown == "WED DEC 16" || shown == "DEC 16") << where << ": " << shown.toStdString();
                    ASSERT_FALSE(date->property("truncated").toBool()) << where;
                    ASSERT_GE(date->width() + 0.5, date->property("implicitWidth").toDouble()) << where;
                }
            }
        }
    }
    // The pill's default 184 px with a 12-hour clock says the day without
    // its weekday; 260 px has room for the whole date.
    const struct {
        int width;
        const char* time;
        const char* date;
    } cases[] = {{184, "12:02 PM", "DEC 16"}, {184, "9:05 AM", "DEC 16"}, {184, "9:05", "WED DEC 16"},
                 {260, "12:02 PM", "WED DEC 16"}};
    for (const auto& c : cases) {
        VedudoWindow state;
        state.set_idle_width(c.width);
        state.set_date_text("WED DEC 16");
        state.set_idle_clock_text(c.time);
        QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
        auto* date = qml.find("idle_date_loader")->property("item").value<QQuickItem*>();
        ASSERT_NE(date, nullptr);
        EXPECT_TRUE(date->isVisible()) << c.width << " " << c.time;
        EXPECT_EQ(date->property("text").toString().toStdString(), c.date) << c.width << " " << c.time;
    }
}

// The centred idle text keeps the pill's side margins (22 px, and the alert
// display's room at the right while an alert shows): a name too long for
// them ends in an ellipsis instead of running into the pill's curved edges.
TEST(PillContent, ALongIdleTextKeepsTheMarginsAndEndsInAnEllipsis) {
    const struct Case {
        const char* name;
        bool indicator;
        bool cut;
    } cases[] = {
        {"my Pill", false, false},
        {"my Pill", true, false},
        {"Wonderful Design Studio Ltd", false, true},
        {"Wonderful Design Studio Ltd", true, true},
        {"WonderfulDesignStudioLimitedWithoutSpaces", false, true},
    };
    lumox::test::AnimationClock clock;
    for (const Case& c : cases) {
        const std::string where = std::string(c.name) + (c.indicator ? ", indicator" : "");
        VedudoWindow state;
        state.set_idle_pill_mode("name");
        state.set_idle_custom_name(c.name);
        state.set_camera_active(c.indicator);
        QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
        clock.advance_by(300);
        QQuickItem* pill = qml.item("pill_content");
        QQuickItem* text = qml.item("idle_text");
        ASSERT_TRUE(pill && text) << where;
        const double w = pill->width();
        const double left = text->mapToItem(pill, QPointF(0, 0)).x();
        const double drawn = text->property("contentWidth").toDouble();
        EXPECT_EQ(text->property("truncated").toBool(), c.cut) << where;
        EXPECT_GE(left, 22) << where;
        EXPECT_LE(left + drawn, w - (c.indicator ? 55 : 22) + 0.5) << where;
        if (!c.cut) {
            EXPECT_DOUBLE_EQ(left, (w - text->property("implicitWidth").toDouble()) / 2) << where;  // centred
        }
    }
}

TEST(PillContent, ClickAsksToExpandOnce) {
    VedudoWindow state;
    int expands = 0;
    state.on_expand_requested([&] { ++expands; });
    QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
    qml.window()->show();
    QmlFixture::process(50);
    // Centre of the collapsed pill (242 + 130, 19), on the date text.
    QTest::mouseClick(qml.window(), Qt::LeftButton, {}, QPoint(264, 18));
    QTest::mouseClick(qml.window(), Qt::RightButton, {}, QPoint(372, 18));
    EXPECT_EQ(expands, 1);
}

// For screen readers the collapsed pill is a button named by what it shows;
// its press action, Space and Enter open the island as the toggle hotkey
// does (open_from_keyboard), never as a click on it (expand_requested).
TEST(PillContent, AButtonNamedByWhatItShowsThatOpensFromTheKeyboard) {
    const struct {
        const char* mode;
        bool playing;
        const char* name;
    } cases[] = {
        {"all", false, "21:45, TUE DEC 15"},
        {"clock", false, "21:45"},
        {"date", false, "TUE DEC 15"},
        {"name", false, "LUMOX"},
        {"none", false, "Lumox"},
        {"none", true, "Now playing, Blue Monday, New Order"},
    };
    for (const auto& c : cases) {
        VedudoWindow state;
        state.set_idle_pill_mode(c.mode);
        state.set_date_text("TUE DEC 15");
        state.set_idle_clock_text("21:45");
        state.set_media_pill_waveform(true);
        state.set_media_playing(c.playing);
        state.set_media_title("Blue Monday");
        state.set_media_artist("New Order");
        QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
        QAccessibleInterface* pill = QAccessible::queryAccessibleInterface(qml.item("pill_content"));
        ASSERT_NE(pill, nullptr);
        EXPECT_EQ(pill->role(), QAccessible::Button) << c.mode;
        EXPECT_EQ(pill->text(QAccessible::Name), c.name) << c.mode;
    }

    VedudoWindow state;
    QStringList raised;
    state.on_expand_requested([&] { raised << "expand"; });
    state.on_open_from_keyboard([&] { raised << "from keyboard"; });
    QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
    qml.window()->show();
    QmlFixture::process(50);
    QQuickItem* content = qml.item("pill_content");
    QAccessible::queryAccessibleInterface(content)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    content->forceActiveFocus();
    QTest::keyClick(qml.window(), Qt::Key_Space);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    QmlFixture::process(20);
    EXPECT_EQ(raised, (QStringList{"from keyboard", "from keyboard", "from keyboard"}));
}

// A refused keep-awake is told to readers wherever the island stands
// (collapsed too: the keep-awake hotkey), and said again for a new reason.
TEST(PillContent, AKeepAwakeRefusalIsAnnouncedEvenCollapsed) {
    VedudoWindow state;
    QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
    qml.window()->show();
    QmlFixture::process(50);
    QQuickItem* announcer = qml.item("keep_awake_announcer");
    ASSERT_NE(announcer, nullptr);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(announcer);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->state().invisible) << "nothing to say yet";
    for (const QString& reason : {QStringLiteral("sleep: no bus; display: no bus"), QStringLiteral("sleep: denied")}) {
        state.set_keep_awake_refusal(reason);
        QmlFixture::process(20);
        EXPECT_EQ(node->role(), QAccessible::Notification);
        EXPECT_EQ(node->text(QAccessible::Name), "Keep awake is off: " + reason);
        EXPECT_FALSE(node->state().invisible) << reason.toStdString();
    }
    state.set_keep_awake_refusal(QString());
    QmlFixture::process(20);
    EXPECT_TRUE(node->state().invisible);
}
