#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "core/settings_window_actions.h"
#include "services/event_bus.h"
#include "support/qml_fixture.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"
#include "ui/window_registry.h"
#include "util/process_values.h"

using lumox::test::QmlFixture;
using lumox::ui::SettingsWindow;
using lumox::ui::VedudoWindow;

namespace {

TEST(SettingsWindowQml, ExistsHiddenWithItsTitleAndSize) {
    SettingsWindow state;
    QmlFixture qml(lumox::test::kSettingsWindowUrl, &state);
    QQuickWindow* window = qml.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(state.window(), window) << "the root attaches its window to the state object";
    EXPECT_EQ(window->title(), "Lumox Settings");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(1000, 700));
    EXPECT_EQ(window->minimumSize(), QSize(1000, 560));
    EXPECT_FALSE(window->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window->flags() & Qt::FramelessWindowHint);
}

TEST(SettingsWindowQml, CloseRequestHidesInsteadOfClosing) {
    SettingsWindow state;
    QmlFixture qml(lumox::test::kSettingsWindowUrl, &state);
    QPointer<SettingsWindow> weak(&state);
    int asked = 0;
    state.on_close_requested([&] {
        ++asked;
        return lumox::core::on_settings_close_requested(weak);
    });
    qml.window()->show();
    QmlFixture::process(20);
    qml.window()->close();  // the window system's close request
    QmlFixture::process(20);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(qml.window()->isVisible());
    // The window still exists and opens again.
    qml.window()->show();
    QmlFixture::process(20);
    EXPECT_TRUE(qml.window()->isVisible());
}

TEST(SettingsWindowOpening, FromTheIslandShowsCentredAndCollapsesTheIsland) {
    SettingsWindow state;
    QmlFixture qml(lumox::test::kSettingsWindowUrl, &state);
    VedudoWindow island;
    int collapsed = 0;
    auto collapse = [&](VedudoWindow& v) { collapsed += (&v == &island); };
    lumox::core::on_open_settings(&state, &island, collapse);
    QmlFixture::process(20);
    EXPECT_TRUE(qml.window()->isVisible());
    EXPECT_EQ(collapsed, 1);
    // Centred in physical pixels (scale 1 here) where the window fits: this
    // screen is as tall as it but narrower, so it is made as wide as the
    // screen's free area and stands on it. (The offscreen platform gives the
    // window its 2 px frame only once shown, and then shifts it by that.)
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_LT(screen->geometry().width(), 1000);
    ASSERT_GE(screen->geometry().height(), 700 + 4);
    const QRect free_area = screen->availableGeometry();
    EXPECT_EQ(qml.window()->position().y(), (screen->geometry().height() - 700) / 2);
    EXPECT_EQ(qml.window()->height(), 700);
    EXPECT_EQ(qml.window()->width(), free_area.width());
    EXPECT_NEAR(qml.window()->x(), free_area.x(), 2);
    // No fix-ups on this path.
    EXPECT_FALSE(lumox::process::settings_fixups_applied);
    EXPECT_TRUE(lumox::ui::settings_window_handle().isNull());
}

TEST(SettingsWindowOpening, GoneWindowsMakeEveryStepANoOp) {
    int collapsed = 0;
    lumox::core::on_open_settings(nullptr, nullptr, [&](VedudoWindow&) { ++collapsed; });
    lumox::core::open_settings_window(nullptr);
    EXPECT_TRUE(lumox::core::on_settings_close_requested(nullptr));
    EXPECT_EQ(collapsed, 0);
}

// The tray's "Settings" reaches the UI through the bus: the listener posts
// the opening, which applies the native fix-ups on its first run only.
TEST(SettingsWindowOpening, ThroughTheBusAppliesTheFixupsOnce) {
    SettingsWindow state;
    QmlFixture qml(lumox::test::kSettingsWindowUrl, &state);
    VedudoWindow island;
    lumox::EventBus bus;
    bus.register_listener(lumox::core::make_app_event_listener(&state, &island));
    bus.emit_event(lumox::AppEvent::OpenSettings);
    EXPECT_FALSE(qml.window()->isVisible()) << "the listener only posts";
    QmlFixture::process(50);
    EXPECT_TRUE(qml.window()->isVisible());
    EXPECT_TRUE(lumox::process::settings_fixups_applied);
    EXPECT_EQ(lumox::ui::settings_window_handle().data(), &state);
    EXPECT_EQ(island.get_pill_state(), "closed") << "the tray path leaves the island alone";

    // Opening again while open: hidden, centred and shown again.
    qml.window()->setPosition(5, 5);
    bus.emit_event(lumox::AppEvent::OpenSettings);
    QmlFixture::process(50);
    EXPECT_TRUE(qml.window()->isVisible());
    EXPECT_NE(qml.window()->position(), QPoint(5, 5));
}

TEST(SettingsWindowOpening, ClosurePostedAfterTheWindowIsGoneDoesNothing) {
    // Process-wide flags: an opening by an earlier case of this process
    // must not count as this one's.
    lumox::process::settings_fixups_applied = false;
    lumox::EventBus bus;
    {
        auto state = std::make_unique<SettingsWindow>();
        auto qml = std::make_unique<QmlFixture>(lumox::test::kSettingsWindowUrl, state.get());
        bus.register_listener(lumox::core::make_app_event_listener(state.get(), nullptr));
        bus.emit_event(lumox::AppEvent::OpenSettings);
        qml.reset();
        state.reset();  // gone before the UI thread runs the closure
    }
    QmlFixture::process(50);
    EXPECT_FALSE(lumox::process::settings_fixups_applied);
}

// The window opens as wide as its widest page needs where the screen leaves
// room, never narrower than it is.
TEST(SettingsWindowOpening, WidthTable) {
    const struct {
        int current, needed, available, expected;
    } cases[] = {
        {1000, 1120, 1920, 1120},  // widened for the studio
        {1000, 1460, 1280, 1280},  // as far as the screen allows
        {1000, 1120, 800, 1000},   // a small screen: the window keeps its width
        {1300, 1120, 1920, 1300},  // a wider window stays as wide
        {1000, 900, 1920, 1000},   // every page fits
    };
    for (const auto& c : cases)
        EXPECT_EQ(lumox::core::settings_opening_width(c.current, c.needed, c.available), c.expected)
            << c.current << " " << c.needed << " " << c.available;
}

// What the window asks for is the sidebar, the page margins and the studio's
// own minimum width as the studio lays itself out (it grows with the cards).
TEST(SettingsWindowOpening, AsksForTheWidgetStudiosMinimumWidth) {
    for (const int cards : {0, 3, 5}) {
        SettingsWindow state;
        QmlFixture qml(lumox::test::kSettingsWindowUrl, &state);
        state.set_widgets_enabled(true);
        state.set_widgets_clock_enabled(true);
        state.set_widgets_clock_count(cards);
        state.set_opened(true);
        QmlFixture::process(20);
        QVariant asked;
        ASSERT_TRUE(QMetaObject::invokeMethod(qml.window(), "opening_width", Q_RETURN_ARG(QVariant, asked)));
        state.set_current_page("widgets");
        QmlFixture::process(20);
        const auto columns = qml.visible_named("studio_main_column");
        ASSERT_EQ(columns.size(), 1);
        const double minimum = columns[0]->parentItem()->property("minimum_width").toDouble();
        EXPECT_GE(minimum, (cards < 5 ? cards * 170 + 120 : 5 * 170 - 10) + 24 + 300) << cards;
        EXPECT_DOUBLE_EQ(asked.toDouble(), 240 + 56 + minimum) << cards << " cards";
    }
}

TEST(SettingsWindowCentring, PhysicalPositionTable) {
    struct Case {
        int width, height;
        double scale;
        lumox::core::PhysicalPoint expected;
    } cases[] = {
        {1920, 1080, 1.0, {460, 190}},
        {1920, 1080, 1.5, {210, 15}},
        {3840, 2160, 2.0, {920, 380}},
        {800, 600, 1.0, {-100, -50}},   // a smaller screen: negative, used as is
        {1366, 768, 1.25, {58, -53}},   // 1250 x 875: (116 * 0.5, -107 * 0.5) truncated
    };
    for (const auto& c : cases)
        EXPECT_EQ(lumox::core::centered_settings_position(c.width, c.height, c.scale), c.expected)
            << c.width << "x" << c.height << "@" << c.scale;
    // A window opened wider is centred by its own size.
    EXPECT_EQ(lumox::core::centered_settings_position(1920, 1080, 1.0, 1200, 700), (lumox::core::PhysicalPoint{360, 190}));
    EXPECT_EQ(lumox::core::centered_settings_position(1920, 1080, 1.5, 1200, 700), (lumox::core::PhysicalPoint{60, 15}));
}

// On a screen too small for it (or scaled up so far that it is), the window
// is made as large as the free area and placed inside it; where it fits it
// stays where it was put. Logical pixels; the free area may leave out a panel.
TEST(SettingsWindowCentring, KeptOnTheScreensFreeArea) {
    const struct {
        const char* what;
        QRect window, free_area, expected;
    } cases[] = {
        {"fits: untouched", {460, 190, 1000, 700}, {0, 0, 1920, 1080}, {460, 190, 1000, 700}},
        {"scale 2 on 1920 x 1080", {-20, -80, 1000, 700}, {0, 0, 960, 540}, {0, 0, 960, 540}},
        {"too tall only", {100, -50, 1000, 700}, {0, 0, 1280, 600}, {100, 0, 1000, 600}},
        {"under a top panel", {460, 10, 1000, 700}, {0, 32, 1920, 1048}, {460, 32, 1000, 700}},
        {"past the right edge", {1000, 100, 1000, 700}, {0, 0, 1920, 1080}, {920, 100, 1000, 700}},
        {"a second screen's area", {2000, -100, 1000, 900}, {1920, 0, 1280, 800}, {2000, 0, 1000, 800}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lumox::core::kept_on_screen(c.window, c.free_area), c.expected) << c.what;
}

}  // namespace
