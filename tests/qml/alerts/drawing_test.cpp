// What the alert area actually draws: each view and indicator rendered in
// the collapsed pill, checked at a few pixels that only a correct drawing
// colours. The pictures are kept under qml-screenshots/ in the working folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <QTest>
#include <cmath>
#include <functional>

#include "alerts_fixture.h"

using lumox::test::AlertsFixture;
using lumox::ui::VedudoWindow;

namespace {

// The pill is at x 242 (window 744 wide, pill 260) and y -1.
constexpr int kPillX = 242, kPillY = -1;

QImage render(AlertsFixture& f, const char* name, int wait_ms) {
    QQuickWindow* w = f.qml->window();
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    AlertsFixture::settle(wait_ms);
    QImage image = w->grabWindow();
    QDir().mkpath("qml-screenshots");
    // Only the pill, enlarged, so the small glyphs can be looked at.
    image.copy(kPillX, 0, 260, 38).scaled(260 * 4, 38 * 4).save(QString("qml-screenshots/alert_%1.png").arg(name));
    return image;
}

// Colour of the pixel that covers a point of the pill's frame.
QColor at(const QImage& image, double x, double y) {
    return image.pixelColor(int(std::floor(kPillX + x)), int(std::floor(kPillY + y)));
}

bool near(const QColor& a, const char* hex, int tolerance = 40) {
    const QColor b(hex);
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace

TEST(AlertDrawing, EachKindAndIndicator) {
    // Alert area: top at 8 in the 38-high pill, right end at 245.
    struct Probe { double x, y; const char* colour; };
    struct Case {
        const char* name;
        std::function<void(VedudoWindow&)> set;
        int wait_ms;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"keys_locked", [](VedudoWindow& s) { s.set_alert_kind("keys"); s.set_alert_text("locked"); }, 100,
         {{225.5, 16, "#00FF88"}, {244.5, 16, "#00FF88"}, {235, 21, "#00FF88"}, {237.5, 17, "#0A0A0A"}}},
        {"keys_unlocked", [](VedudoWindow& s) { s.set_alert_kind("keys"); s.set_alert_text("unlocked"); }, 100,
         {{225.5, 16, "#FFFFFF"}, {235, 21, "#FFFFFF"}}},
        {"charger_in", [](VedudoWindow& s) { s.set_alert_kind("charger_in"); }, 1100,
         {{233.8, 20.8, "#EC1C24"}, {224.5, 21, "#0A0A0A"}}},
        {"charger_out", [](VedudoWindow& s) { s.set_alert_kind("charger_out"); }, 100,
         {{236, 13.5, "#FFFFFF"}, {236, 19.5, "#0A0A0A"}}},
        {"low_battery", [](VedudoWindow& s) { s.set_alert_kind("low_battery"); s.set_battery_percent(50); }, 100,
         {{238, 26, "#FF3B30"}, {238, 17, "#0A0A0A"}}},
        {"unlock", [](VedudoWindow& s) { s.set_alert_kind("unlock"); }, 1100,
         {{226, 25, "#00FF88"}, {221.5, 12, "#00FF88"}}},
        {"indicator_bolt",
         [](VedudoWindow& s) { s.set_always_on_charging(true); s.set_battery_charging(true); s.set_battery_percent(40); },
         100, {{237.5, 19.5, "#FFD700"}}},
        {"indicator_pct",
         [](VedudoWindow& s) {
             s.set_always_on_charging(true); s.set_battery_charging(true);
             s.set_always_on_charging_mode("pct"); s.set_battery_percent(85);
         },
         100, {}},
        {"indicator_gauge",
         [](VedudoWindow& s) {
             s.set_always_on_charging(true); s.set_battery_charging(true);
             s.set_always_on_charging_mode("battery"); s.set_battery_percent(60);
         },
         100, {{238, 26.5, "#00FF88"}}},
        {"indicator_low", [](VedudoWindow& s) { s.set_battery_percent(10); }, 100, {{238, 27.3, "#FF3B30"}}},
        {"indicator_camera", [](VedudoWindow& s) { s.set_camera_active(true); }, 100,
         {{242.5, 15.5, "#FF3B30"}, {231, 20, "#B9B9B9"}}},
        {"indicator_caffeine", [](VedudoWindow& s) { s.set_keep_awake_active(true); }, 300,
         {{242.5, 13.5, "#F5C16C"}}},
    };
    for (const Case& c : cases) {
        AlertsFixture f(c.set);
        const QImage image = render(f, c.name, c.wait_ms);
        ASSERT_FALSE(image.isNull()) << c.name;
        for (const Probe& p : c.probes)
            EXPECT_TRUE(near(at(image, p.x, p.y), p.colour))
                << c.name << " at " << p.x << "," << p.y << ": " << at(image, p.x, p.y).name().toStdString()
                << " not " << p.colour;
    }
}
