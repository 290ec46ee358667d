// The generic desktop widget window offscreen: its fixed card, the texts and
// badge the properties give, the card's alphas, and which presses raise
// which callback (the clock widget's window: clock_widget_window_test.cpp).
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include "support/qml_fixture.h"
#include "ui/rounded_gradient.h"
#include "ui/widget_windows.h"

using lumox::test::QmlFixture;
using lumox::test::press_middle;
using lumox::ui::GenericWidgetWindow;
using lumox::ui::RoundedGradient;

namespace {

const QString kGenericUrl = QStringLiteral("qrc:/ui/widgets/GenericWidgetWindow.qml");

// A lookup that finds nothing yields a marker instead of an empty string, so a failed comparison
// tells a missing item from one with no text.
QString text_of(const QmlFixture& qml, const char* name) {
    QObject* item = qml.find(QString::fromLatin1(name));
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

struct Presses {
    int drags = 0;
    int menus = 0;
};

// The callbacks hold a reference to the local p, so both are cleared before it goes out of scope;
// a later press would otherwise write to a dead object. Callbacks set earlier on the state are
// replaced and not restored.
template <class State>
Presses count_presses(State& state, QQuickWindow* window) {
    Presses p;
    state.on_drag_start([&p] { ++p.drags; });
    state.on_menu_request([&p] { ++p.menus; });
    press_middle(window, Qt::LeftButton);
    press_middle(window, Qt::RightButton);
    state.on_drag_start(nullptr);
    state.on_menu_request(nullptr);
    return p;
}

TEST(GenericWidgetQml, ShowsItsTypeTitleAndCaptionOnAFixedCard) {
    GenericWidgetWindow state;
    state.set_widget_id("notes");
    state.set_widget_type("notes");
    state.set_widget_title("A title much too long to fit on the card in one line");
    // Set explicitly, so that the alphas expected below do not rest on the default opacity.
    state.set_background_opacity(1.0);
    QmlFixture qml(kGenericUrl, &state);
    QQuickWindow* window = qml.window();
    EXPECT_EQ(window->title(), "Lumox Generic Widget - notes");
    EXPECT_EQ(window->size(), QSize(260, 160));
    EXPECT_EQ(window->maximumSize(), QSize(260, 160));
    EXPECT_EQ(text_of(qml, "generic_widget_type"), "notes");
    EXPECT_EQ(text_of(qml, "generic_widget_badge"), "LOCKED");
    EXPECT_EQ(text_of(qml, "generic_widget_caption"), "Native widget");
    QQuickItem* title = qml.item("generic_widget_title");
    EXPECT_EQ(title->width(), 228);
    EXPECT_TRUE(title->property("truncated").toBool()) << "elided on one line";
    auto* card = qobject_cast<RoundedGradient*>(qml.find("widget_card_background"));
    // Alphas run to 255, so even at opacity 1.0 the card lets some of the desktop through: 214 is
    // about 84 % and 229 about 90 %.
    EXPECT_EQ(card->color0().alpha(), 214);
    EXPECT_EQ(card->color1().alpha(), 229);
    EXPECT_EQ(card->radius(), 22);
}

TEST(GenericWidgetQml, LiveWhileUnlocked) {
    GenericWidgetWindow state;
    QmlFixture qml(kGenericUrl, &state);
    qml.window()->show();
    QmlFixture::process(20);
    // A new state starts locked, so the left press must raise no drag. The same two presses are
    // sent again after unlocking, with counts starting from zero because each call makes its own
    // Presses.
    EXPECT_EQ(count_presses(state, qml.window()).drags, 0);
    state.set_locked(false);
    QmlFixture::process();
    EXPECT_EQ(text_of(qml, "generic_widget_badge"), "LIVE");
    const Presses p = count_presses(state, qml.window());
    EXPECT_EQ(p.drags, 1);
    EXPECT_EQ(p.menus, 1);
}

}  // namespace
