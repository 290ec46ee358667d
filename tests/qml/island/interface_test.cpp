// The island's state object as QML sees it: properties readable by name,
// callbacks raised from QML reach the one installed handler with their
// arguments, models usable as QML lists.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include "support/qml_fixture.h"
#include "ui/island_rows.h"
#include "ui/vedudo_window.h"

using lumox::ui::VedudoWindow;

namespace {

// Evaluates a QML expression with `state` in scope. The scope imports
// QtQuick, as every root of the program does: Qt keeps, for the whole
// process, the first answer to "has QColor a value type?", and an engine
// that reads a colour before QtQuick's types are registered would make every
// later engine of the process fail on colours ("Type QColor is not a value
// type").
QVariant eval(VedudoWindow& state, const QString& expression) {
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("state", &state);
    QQmlComponent c(&engine);
    c.setData(("import QtQuick\nQtObject { property var result: " + expression + " }").toUtf8(), QUrl());
    std::unique_ptr<QObject> obj(c.create());
    EXPECT_TRUE(obj) << c.errorString().toStdString();
    return obj ? obj->property("result") : QVariant();
}

}  // namespace

TEST(VedudoWindowInterface, DefaultsSeenFromQml) {
    VedudoWindow state;
    struct Case { const char* expression; QVariant expected; };
    const Case cases[] = {
        {"state.media_title", "No Media Playing"},
        {"state.media_artist", "Connect your player"},
        {"state.timer_text", "25:30"},
        {"state.stopwatch_text", "00:00.00"},
        {"state.active_tab", "home"},
        {"state.pill_state", "closed"},
        {"state.pill_shape", "edge"},
        {"state.tab_home_enabled && state.tab_media_enabled && state.tab_clock_enabled && "
         "state.tab_drop_enabled && state.tab_stats_enabled && state.tab_settings_enabled", true},
        {"state.notch_opacity", 0.95},
        {"state.accent_color.toString()", "#0066ff"},
        {"state.world_del_zone", "UTC +5:30"},
        {"state.world_ny_hour * 100 + state.world_ny_minute", 757},
        {"state.world_city_visible_tky && !state.world_city_visible_del", true},
        {"state.shelf_menu_index", -1},
        {"state.calendar_picker_year", 2026},
        {"state.shelf_items.length", 0},
        {"state.album_art_url", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(state, c.expression), c.expected) << c.expression;
}

// Reading a colour through QML first and then building the island, in one
// process (ctest runs each case on its own, which hid the order).
TEST(VedudoWindowInterface, AColourReadBeforeTheIslandLeavesItsColoursWorking) {
    VedudoWindow state;
    state.set_appearance_mode("solid");
    EXPECT_EQ(eval(state, "state.accent_color.toString()"), "#0066ff");
    lumox::test::QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
    ASSERT_NE(qml.root(), nullptr);
    EXPECT_EQ(qml.root()->property("pill_fill").value<QColor>(), QColor(10, 10, 10, 255));
}

TEST(VedudoWindowInterface, CallbacksFromQmlReachTheInstalledHandler) {
    VedudoWindow state;
    QString seen;
    state.on_share_file([&](QString path, QString provider) { seen = path + "|" + provider; });
    state.on_calendar_date_picked([&](int d, int m, int y) { seen = QString("%1.%2.%3").arg(d).arg(m).arg(y); });
    state.on_keep_awake_for([&](int minutes, bool screen) { seen = QString::number(minutes) + (screen ? "+s" : ""); });

    struct Case { const char* call; const char* expected; };
    const Case cases[] = {
        {"state.invoke_share_file('/tmp/a b.txt', 'kdeconnect')", "/tmp/a b.txt|kdeconnect"},
        {"state.invoke_calendar_date_picked(9, 12, 2026)", "9.12.2026"},
        {"state.invoke_keep_awake_for(30, true)", "30+s"},
        {"state.invoke_media_next()", "30+s"},  // no handler: nothing happens
    };
    for (const Case& c : cases) {
        eval(state, QString("(function() { %1; return 0 })()").arg(c.call));
        EXPECT_EQ(seen, c.expected) << c.call;
    }

    // A second handler replaces the first.
    int first = 0, second = 0;
    state.on_tab_selected([&](QString) { ++first; });
    state.on_tab_selected([&](QString) { ++second; });
    state.invoke_tab_selected("media");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(VedudoWindowInterface, RowsAndImagesReachQml) {
    VedudoWindow state;
    lumox::ui::ShelfRow row;
    row.id = "7";
    row.name = "a.png";
    row.is_image = true;
    state.set_shelf_items(lumox::ui::to_model(std::vector{row, row}));
    EXPECT_EQ(eval(state, "state.shelf_items.length"), 2);
    EXPECT_EQ(eval(state, "state.shelf_items[1].name + state.shelf_items[0].is_image"), "a.pngtrue");

    // Every new picture gets a new URL; the same picture keeps it.
    QImage art(4, 4, QImage::Format_RGB32);
    art.fill(Qt::red);
    state.set_album_art(art);
    const QString first = state.get_album_art_url();
    state.set_album_art(art);
    EXPECT_EQ(state.get_album_art_url(), first);
    QImage other(4, 4, QImage::Format_RGB32);
    other.fill(Qt::blue);
    state.set_album_art(other);
    EXPECT_NE(state.get_album_art_url(), first);
    EXPECT_TRUE(state.get_album_art_url().startsWith("image://vedudo/album_art/"));
}

TEST(VedudoWindowInterface, RootAttachesItsNativeWindow) {
    VedudoWindow state;
    EXPECT_EQ(state.window(), nullptr);
    lumox::test::QmlFixture qml("qrc:/ui/island/VedudoWindow.qml", &state);
    EXPECT_EQ(state.window(), qml.window());
}
