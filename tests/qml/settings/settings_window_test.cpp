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
    lumox::process::settings_window_open = true;
    qml.window()->show();
    QmlFixture::process(20);
    qml.window()->close();  // the window system's close request
    QmlFixture::process(20);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(qml.window()->isVisible());
    EXPECT_FALSE(lumox::process::settings_window_open);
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
    EXPECT_TRUE(lumox::process::settings_window_open);
    EXPECT_EQ(collapsed, 1);
    // Centred in physical pixels (scale 1 here). The offscreen platform keeps
    // a sliver of a window wider than its screen on screen, so x is checked
    // loosely; the e2e test checks the real placement under X11.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(qml.window()->position().y(), (screen.height() - 700) / 2);
    EXPECT_NEAR(qml.window()->position().x(), (screen.width() - 1000) / 2, 2);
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
    EXPECT_FALSE(lumox::process::settings_window_open);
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
    lumox::process::settings_window_open = false;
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
    EXPECT_FALSE(lumox::process::settings_window_open);
    EXPECT_FALSE(lumox::process::settings_fixups_applied);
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
}

}  // namespace
