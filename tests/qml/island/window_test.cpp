/*
 * Loads the window's QML on a live state object, checks its title, flags and clear background,
 * then changes the idle size and checks that the window follows.
 */
#include <gtest/gtest.h>

#include "support/qml_fixture.h"
#include "ui/vedudo_window.h"

using lumox::test::QmlFixture;

TEST(VedudoWindowQml, WindowElement) {
    lumox::ui::VedudoWindow state;
    QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
    QQuickWindow* window = qml.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title(), "Lumox Pill");
    EXPECT_TRUE(window->flags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->color().alpha(), 0);

    struct Case { double idle_w, idle_h; int w, h; };
    // An idle width of 800 gives 824, 24 more, while 260 stays at 744; an idle height of 300 is
    // taken as is, while 38 stays at 244.
    const Case cases[] = {{260, 38, 744, 244}, {800, 38, 824, 244}, {260, 300, 744, 300}};
    for (const Case& c : cases) {
        state.set_idle_width(c.idle_w);
        state.set_idle_height(c.idle_h);
        QmlFixture::process();
        EXPECT_EQ(window->width(), c.w) << c.idle_w;
        EXPECT_EQ(window->height(), c.h) << c.idle_h;
    }
}
