// The Live Calendar page offscreen: what the status card shows in each state
// of the connection, which clicks raise which callback, the address field's
// Return, and the calendar rows with their toggles.
#include <QColor>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "support/animation_clock.h"
#include "support/qml_fixture.h"
#include "ui/settings_window.h"

using lumox::test::QmlFixture;
using lumox::ui::SettingsWindow;

namespace {

class LiveCalendarPage : public ::testing::Test {
protected:
    LiveCalendarPage() : qml(lumox::test::kSettingsWindowUrl, &state) {
        state.on_connect_calendar([this] { raised.push_back("connect"); });
        state.on_disconnect_calendar([this] { raised.push_back("disconnect"); });
        state.on_toggle_google_calendar([this](const QString& id) { raised.push_back("toggle " + id); });
        state.on_string_setting_changed([this](const QString& k, const QString& v) { raised.push_back(k + "=" + v); });
        state.set_opened(true);
        qml.window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(qml.window()));
        state.set_current_page("calendar");
        clock.advance_by(50);
    }

    QList<QQuickItem*> all(const QString& name) const { return qml.visible_named(name); }
    QQuickItem* one(const QString& name) const {
        const auto found = all(name);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.isEmpty() ? nullptr : found[0];
    }
    QString text(const char* name) const {
        QQuickItem* item = one(name);
        return item ? item->property("text").toString() : QString();
    }
    void click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(qml.window(), Qt::LeftButton, {}, at);
        clock.advance_by(20);
    }

    lumox::test::AnimationClock clock;
    SettingsWindow state;
    QmlFixture qml;
    QStringList raised;
};

TEST_F(LiveCalendarPage, StatusCardInEachStateOfTheConnection) {
    struct Case {
        const char* name;
        bool connecting, connected;
        QString account, status;
        QString title, hint, hint_color, caption;
        double connect_width, disconnect_width;
        bool list;
    };
    const QString sign_in = "Sign in once and Lumox will fetch events automatically.";
    const Case cases[] = {
        {"at start-up", false, false, "", "", "Not connected", sign_in, "#72ffffff", "Connect Google", 130, 0, false},
        {"signing in", true, false, "", "", "Not connected", sign_in, "#72ffffff", "Connecting\u2026", 130, 0, false},
        {"connected", false, true, "ada@example.com", "Google Calendar connected.", "ada@example.com",
         "Google Calendar connected.", "#ff00ff88", "Connect Google", 0, 90, true},
        {"connected without a label", false, true, "", "", "Google Calendar", "Events are syncing automatically.",
         "#72ffffff", "Connect Google", 0, 90, true},
        {"connect failed", false, false, "", "Google sign-in timed out.", "Not connected", "Google sign-in timed out.",
         "#ffff6b6b", "Connect Google", 130, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.set_calendar_connecting(c.connecting);
        state.set_calendar_connected(c.connected);
        state.set_calendar_account(c.account);
        state.set_calendar_status(c.status);
        clock.advance_by(400);  // every width and colour animation ends
        EXPECT_EQ(text("calendar_status_title"), c.title);
        EXPECT_EQ(text("calendar_status_hint"), c.hint);
        EXPECT_EQ(one("calendar_status_hint")->property("color").value<QColor>().name(QColor::HexArgb), c.hint_color);
        EXPECT_EQ(text("calendar_connect_caption"), c.caption);
        EXPECT_EQ(one("calendar_connect_button")->width(), c.connect_width);
        EXPECT_EQ(one("calendar_disconnect_button")->width(), c.disconnect_width);
        EXPECT_EQ(all("calendar_list_card").size(), c.list ? 1 : 0);
    }
}

TEST_F(LiveCalendarPage, ButtonsRaiseTheirCallbacksOnlyWhileClickable) {
    click(one("calendar_connect_button"));
    state.set_calendar_connecting(true);
    clock.advance_by(20);
    click(one("calendar_connect_button"));  // a sign-in runs: ignored
    state.set_calendar_connecting(false);
    state.set_calendar_connected(true);
    clock.advance_by(400);
    click(one("calendar_disconnect_button"));
    EXPECT_EQ(raised, (QStringList{"connect", "disconnect"}));
}

TEST_F(LiveCalendarPage, AddressFieldSendsOnReturnOnly) {
    QQuickItem* field = one("calendar_url_field");
    ASSERT_NE(field, nullptr);
    click(field);
    for (const char* c = "https://x/a.ics"; *c; ++c) QTest::keyClick(qml.window(), *c);
    clock.advance_by(20);
    EXPECT_EQ(state.get_media_calendar_url(), "https://x/a.ics");
    EXPECT_TRUE(raised.isEmpty());
    QTest::keyClick(qml.window(), Qt::Key_Return);
    clock.advance_by(20);
    EXPECT_EQ(raised, QStringList{"media-calendar-url=https://x/a.ics"});
}

TEST_F(LiveCalendarPage, CalendarRowsShowTheChoiceAndToggle) {
    QVariantList rows;
    const char* ids[] = {"ada@example.com", "work"};
    for (int i = 0; i < 2; ++i) {
        QVariantMap row;
        row["id"] = ids[i];
        row["name"] = i == 0 ? "Ada" : "Work";
        row["color"] = QColor(i == 0 ? "#0066FF" : "#FF453A");
        row["primary"] = i == 0;
        row["selected"] = i == 0;
        rows.append(row);
    }
    state.set_calendar_list(rows);
    state.set_calendar_active_count(1);
    state.set_calendar_connected(true);
    clock.advance_by(400);
    EXPECT_EQ(one("calendar_list_card")->findChild<QObject*>("card_title")->property("text").toString(),
              "Connected Calendars (1 active)");
    const auto names = all("calendar_row_name");
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0]->property("font").value<QFont>().weight(), 700);
    EXPECT_EQ(names[1]->property("font").value<QFont>().weight(), 500);
    const auto swatches = all("calendar_swatch");
    ASSERT_EQ(swatches.size(), 2);
    EXPECT_EQ(swatches[0]->property("color").value<QColor>(), QColor("#0066FF"));
    EXPECT_EQ(swatches[1]->property("color").value<QColor>().alpha(), 0);
    click(one("calendar_row_work"));
    EXPECT_EQ(raised, QStringList{"toggle work"});
}

// Calendars c0 .. c<count-1>, none chosen, the first the primary one.
QVariantList many_calendars(int count) {
    QVariantList rows;
    for (int i = 0; i < count; ++i) {
        QVariantMap row;
        row["id"] = QString("c%1").arg(i);
        row["name"] = QString("Calendar %1").arg(i);
        row["color"] = QColor("#0066FF");
        row["primary"] = i == 0;
        row["selected"] = false;
        rows.append(row);
    }
    return rows;
}

TEST_F(LiveCalendarPage, OnlyTheRowsInViewAreBuiltAndTheKeyboardReachesEveryRow) {
    // An account's hundreds of calendars: building a row for each took
    // seconds of the UI thread and hundreds of megabytes.
    state.set_calendar_list(many_calendars(500));
    state.set_calendar_connected(true);
    clock.advance_by(400);
    // Delegates of a view have no QObject parent: count them in the item tree.
    const auto built = [&] { return all("calendar_row_name").size(); };
    EXPECT_GT(built(), 0);
    EXPECT_LE(built(), 20);
    EXPECT_EQ(all("calendar_row_c0").size(), 1);

    QQuickItem* list = one("calendar_rows");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->property("count").toInt(), 500);
    list->forceActiveFocus();
    QTest::keyClick(qml.window(), Qt::Key_Down);
    QTest::keyClick(qml.window(), Qt::Key_Space);
    QTest::keyClick(qml.window(), Qt::Key_End);
    clock.advance_by(50);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    EXPECT_EQ(raised, (QStringList{"toggle c1", "toggle c499"}));
    EXPECT_EQ(all("calendar_row_c499").size(), 1);  // scrolled into view
    EXPECT_LE(built(), 20);
}

TEST_F(LiveCalendarPage, AToggleKeepsTheListWhereItWas) {
    // The core answers a toggle with the whole list again, that row flipped.
    state.on_toggle_google_calendar([this](const QString& id) {
        raised.push_back("toggle " + id);
        QVariantList rows = state.get_calendar_list();
        for (QVariant& row : rows) {
            QVariantMap calendar = row.toMap();
            if (calendar["id"] != id) continue;
            calendar["selected"] = !calendar["selected"].toBool();
            row = calendar;
        }
        state.set_calendar_list(rows);
    });
    state.set_calendar_list(many_calendars(500));
    state.set_calendar_connected(true);
    clock.advance_by(400);
    QQuickItem* list = one("calendar_rows");
    ASSERT_NE(list, nullptr);
    const auto scrolled = [&] { return list->property("contentY").toDouble(); };
    const auto current = [&] { return list->property("currentIndex").toInt(); };
    const auto chosen = [&](const QString& row) {
        QQuickItem* item = one(row);
        return item && item->property("chosen").toBool();
    };

    // By the pointer, scrolled down to row 200.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 200), Q_ARG(int, 0 /* Beginning */));
    clock.advance_by(50);
    const double at_200 = scrolled();
    ASSERT_GT(at_200, 0);
    click(one("calendar_row_c202"));
    clock.advance_by(50);
    EXPECT_EQ(raised, QStringList{"toggle c202"});
    EXPECT_EQ(scrolled(), at_200);
    EXPECT_TRUE(chosen("calendar_row_c202"));

    // From the keyboard at the end of the list: the current row stays.
    list->forceActiveFocus();
    QTest::keyClick(qml.window(), Qt::Key_End);
    clock.advance_by(50);
    const double at_end = scrolled();
    QTest::keyClick(qml.window(), Qt::Key_Space);
    clock.advance_by(50);
    EXPECT_EQ(current(), 499);
    EXPECT_EQ(scrolled(), at_end);
    EXPECT_TRUE(chosen("calendar_row_c499"));
    QTest::keyClick(qml.window(), Qt::Key_Up);
    QTest::keyClick(qml.window(), Qt::Key_Space);
    clock.advance_by(50);
    EXPECT_EQ(raised, (QStringList{"toggle c202", "toggle c499", "toggle c498"}));
    EXPECT_EQ(current(), 498);
}

}  // namespace
