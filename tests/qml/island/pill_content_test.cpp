// The collapsed pill's content: idle texts per mode, the waveform while media
// plays, the time making room for the alert display, click to expand.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "support/qml_fixture.h"
#include "ui/vedudo_window.h"

using lumox::test::QmlFixture;
using lumox::ui::VedudoWindow;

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

TEST(PillContent, WaveformBarsBreatheAndStayCentred) {
    VedudoWindow state;
    state.set_media_pill_waveform(true);
    state.set_media_playing(true);
    QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
    QQuickItem* wave = qml.item("pill_waveform");
    ASSERT_NE(wave, nullptr);
    EXPECT_DOUBLE_EQ(wave->y(), 10);  // (38 - 18) / 2
    double min_h = 100, max_h = 0;
    QList<QQuickItem*> bars;
    for (QQuickItem* row : wave->childItems())
        for (QQuickItem* child : row->childItems())
            if (child->objectName().startsWith("wave_bar_")) bars.append(child);
    ASSERT_EQ(bars.size(), 12);
    for (int i = 0; i < 12; ++i) {
        QQuickItem* bar = bars[i];
        EXPECT_DOUBLE_EQ(bar->width(), 2);
        EXPECT_GE(bar->height(), 7.2 - 1e-9);
        EXPECT_LE(bar->height(), 18 + 1e-9);
        EXPECT_NEAR(bar->y(), (18 - bar->height()) / 2, 1e-9);
        min_h = std::min(min_h, bar->height());
        max_h = std::max(max_h, bar->height());
        // 12 bars of 2 with gaps of 2 are 46 wide, centred in the 260 pill.
        EXPECT_DOUBLE_EQ(bar->mapToItem(wave, QPointF(0, 0)).x(), (260 - 46) / 2.0 + i * 4) << i;
    }
    EXPECT_LT(min_h, max_h);  // the bars never move in step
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
