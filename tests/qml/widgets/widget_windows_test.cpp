// The two desktop widget windows offscreen: sizes by size name, the texts
// and badges the properties give, the card's alphas, the am/pm label coming
// and going, and which presses raise which callback.
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include "support/qml_fixture.h"
#include "ui/rounded_gradient.h"
#include "ui/widget_windows.h"

using lumox::test::QmlFixture;
using lumox::ui::GenericWidgetWindow;
using lumox::ui::RoundedGradient;
using lumox::ui::StatsWidgetWindow;

namespace {

const QString kClockUrl = QStringLiteral("qrc:/ui/widgets/StatsWidgetWindow.qml");
const QString kGenericUrl = QStringLiteral("qrc:/ui/widgets/GenericWidgetWindow.qml");

QString text_of(const QmlFixture& qml, const char* name) {
    QObject* item = qml.find(QString::fromLatin1(name));
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

// Presses a button at the middle of the window.
void press(QQuickWindow* window, Qt::MouseButton button) {
    const QPoint middle(window->width() / 2, window->height() / 2);
    QTest::mousePress(window, button, Qt::NoModifier, middle);
    QTest::mouseRelease(window, button, Qt::NoModifier, middle);
}

struct Presses {
    int drags = 0;
    int menus = 0;
};

template <class State>
Presses count_presses(State& state, QQuickWindow* window) {
    Presses p;
    state.on_drag_start([&p] { ++p.drags; });
    state.on_menu_request([&p] { ++p.menus; });
    press(window, Qt::LeftButton);
    press(window, Qt::RightButton);
    state.on_drag_start(nullptr);
    state.on_menu_request(nullptr);
    return p;
}

TEST(ClockWidgetQml, EverySizeNameGivesItsWindowAndFonts) {
    struct Case {
        const char* name;
        QSize size;
        int time_font;
    } cases[] = {{"S", {180, 104}, 34}, {"M", {240, 138}, 46}, {"L", {320, 184}, 62},
                 {"XL", {400, 230}, 76}, {"xl", {240, 138}, 46}, {"", {240, 138}, 46}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatsWidgetWindow state;
        state.set_size_name(QString::fromLatin1(c.name));
        QmlFixture qml(kClockUrl, &state);
        ASSERT_NE(qml.window(), nullptr);
        EXPECT_EQ(qml.window()->size(), c.size);
        EXPECT_EQ(qml.window()->minimumSize(), c.size);
        EXPECT_EQ(qml.window()->maximumSize(), c.size);
        EXPECT_EQ(qml.item("clock_widget_card")->size(), QSizeF(c.size));
        EXPECT_EQ(qml.find("clock_widget_time")->property("font").value<QFont>().pixelSize(), c.time_font);
    }
}

TEST(ClockWidgetQml, ShowsItsTextsAndTitleAndNeverTakesFocus) {
    StatsWidgetWindow state;
    state.set_window_title("Lumox Clock Widget 3");
    state.set_time_text("9:41:05");
    state.set_ampm_text("am");
    state.set_date_text("Monday,  5 January");
    QmlFixture qml(kClockUrl, &state);
    QQuickWindow* window = qml.window();
    EXPECT_EQ(window->title(), "Lumox Clock Widget 3");
    EXPECT_FALSE(window->isVisible()) << "shown by the manager";
    const Qt::WindowFlags f = window->flags();
    EXPECT_TRUE(f & Qt::FramelessWindowHint);
    EXPECT_TRUE(f & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(f & Qt::WindowStaysOnBottomHint);
    EXPECT_FALSE(f & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(text_of(qml, "clock_widget_label"), "CLOCK");
    EXPECT_EQ(text_of(qml, "clock_widget_badge"), "LOCKED");
    EXPECT_EQ(text_of(qml, "clock_widget_time"), "9:41:05");
    EXPECT_EQ(text_of(qml, "clock_widget_ampm"), "am");
    EXPECT_EQ(text_of(qml, "clock_widget_date"), "Monday,  5 January");
    // The am/pm label sits 4 px right of the time, 3 px above the row.
    QQuickItem* time = qml.item("clock_widget_time");
    QQuickItem* ampm = qml.item("clock_widget_ampm_slot");
    EXPECT_DOUBLE_EQ(ampm->x(), time->x() + time->width() + 4);
    EXPECT_DOUBLE_EQ(ampm->y(), -3);
    EXPECT_EQ(qml.find("clock_widget_time")->property("color").value<QColor>(), QColor(Qt::white));
}

TEST(ClockWidgetQml, AnEmptyAmPmRemovesTheLabelAndTextBringsItBack) {
    StatsWidgetWindow state;
    QmlFixture qml(kClockUrl, &state);
    QObject* slot = qml.find("clock_widget_ampm_slot");
    EXPECT_NE(slot->property("item").value<QObject*>(), nullptr);
    state.set_ampm_text("");
    QmlFixture::process();
    EXPECT_EQ(slot->property("item").value<QObject*>(), nullptr) << "the label is gone";
    state.set_ampm_text("pm");
    QmlFixture::process();
    EXPECT_EQ(text_of(qml, "clock_widget_ampm"), "pm");
}

TEST(ClockWidgetQml, ATimeTooWideForTheCardShrinksToFitIt) {
    for (const char* size : {"S", "M", "L", "XL"}) {
        SCOPED_TRACE(size);
        StatsWidgetWindow state;
        state.set_size_name(QString::fromLatin1(size));
        state.set_time_text("12:59:59");
        state.set_ampm_text("pm");
        QmlFixture qml(kClockUrl, &state);
        QQuickItem* row = qml.item("clock_widget_time_row");
        const double padding = qml.item("clock_widget_label")->parentItem()->parentItem()->x();
        EXPECT_LE(row->implicitWidth() * row->scale(), qml.window()->width() - 2 * padding + 0.5);
    }
    StatsWidgetWindow fits;
    fits.set_time_text("9:41");
    fits.set_ampm_text("");
    QmlFixture qml(kClockUrl, &fits);
    EXPECT_EQ(qml.item("clock_widget_time_row")->scale(), 1.0) << "a time that fits keeps its size";
}

TEST(ClockWidgetQml, TheCardAlphasFollowTheOpacity) {
    struct Case {
        double opacity;
        int start, end;
    } cases[] = {{1.0, 209, 224}, {0.85, 177, 190}, {1.5, 255, 255}, {0.0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        StatsWidgetWindow state;
        state.set_background_opacity(c.opacity);
        state.set_corner_radius(0);
        QmlFixture qml(kClockUrl, &state);
        auto* card = qobject_cast<RoundedGradient*>(qml.find("widget_card_background"));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->color0().alpha(), c.start);
        EXPECT_EQ(card->color1().alpha(), c.end);
        EXPECT_EQ(card->radius(), 0);
        EXPECT_EQ(qobject_cast<RoundedGradient*>(qml.find("widget_card_sheen"))->radius(), 0);
    }
}

TEST(ClockWidgetQml, ALeftPressDragsOnlyWhileUnlockedAndARightPressAlwaysAsksForTheMenu) {
    StatsWidgetWindow state;
    QmlFixture qml(kClockUrl, &state);
    qml.window()->show();
    QmlFixture::process(20);
    Presses locked = count_presses(state, qml.window());
    EXPECT_EQ(locked.drags, 0);
    EXPECT_EQ(locked.menus, 1);
    state.set_locked(false);
    QmlFixture::process();
    EXPECT_EQ(text_of(qml, "clock_widget_badge"), "DRAG");
    Presses unlocked = count_presses(state, qml.window());
    EXPECT_EQ(unlocked.drags, 1);
    EXPECT_EQ(unlocked.menus, 1);
}

TEST(GenericWidgetQml, ShowsItsTypeTitleAndCaptionOnAFixedCard) {
    GenericWidgetWindow state;
    state.set_widget_id("notes");
    state.set_widget_type("notes");
    state.set_widget_title("A title much too long to fit on the card in one line");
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
    EXPECT_EQ(card->color0().alpha(), 214);
    EXPECT_EQ(card->color1().alpha(), 229);
    EXPECT_EQ(card->radius(), 22);
}

TEST(GenericWidgetQml, LiveWhileUnlocked) {
    GenericWidgetWindow state;
    QmlFixture qml(kGenericUrl, &state);
    qml.window()->show();
    QmlFixture::process(20);
    EXPECT_EQ(count_presses(state, qml.window()).drags, 0);
    state.set_locked(false);
    QmlFixture::process();
    EXPECT_EQ(text_of(qml, "generic_widget_badge"), "LIVE");
    const Presses p = count_presses(state, qml.window());
    EXPECT_EQ(p.drags, 1);
    EXPECT_EQ(p.menus, 1);
}

}  // namespace
