// The calendar card in the island, on the core's real strip, grid and
// handlers at fixed dates: the strip's positions and selection, the day's
// events or the empty note, the sign-in prompt, and the date picker from the
// double press through its views to the picked day, and the keys that walk
// the strip's and the picker's days.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "core/calendar_card.h"
#include "panels_fixture.h"
#include "support/animation_clock.h"

namespace {

using lumox::core::DayNumber;
using lumox::test::AnimationClock;
using lumox::test::PanelsFixture;

DayNumber date(int y, int m, int d) { return *lumox::core::day_of(y, m, d); }

// Calendar-file events: the start is the wall time as written.
lumox::services::CalendarEvent file_event(std::string summary, std::string label, std::int64_t key) {
    return {std::move(summary), std::move(label), key, false};
}

// The island showing the card on the home tab, driven by the core's
// handlers on a strip anchored at Monday 5 January 2026.
class CalendarCardInIsland : public ::testing::Test {
protected:
    CalendarCardInIsland() {
        auto& s = f.state();
        lumox::core::install_calendar_card_handlers(s, &s, strip);
        s.on_connect_calendar([this] { ++sign_in_clicks; });
    }

    void show_events(std::vector<lumox::services::CalendarEvent> events) {
        strip->state.events = std::move(events);
        f.state().set_calendar_strip_offset(180);
        lumox::core::build_calendar_strip(f.state(), 180, strip->state.events, true, anchor, anchor);
        clock.advance_by(400);
        f.settle();
    }

    QQuickWindow* window() { return f.qml().window(); }
    QQuickItem* item(const char* name) {
        QQuickItem* found = f.item(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* name) {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    bool exists(const char* name) { return f.item(name) != nullptr; }
    double scroll_x() { return item("calendar_date_strip")->property("scroll_x").toDouble(); }
    QPoint centre(QQuickItem* i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint(); }
    void click(const char* name) {
        QQuickItem* target = item(name);
        if (!target) return;
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre(target));
        clock.advance_by(16);
        f.settle();
    }

    // The control with the keyboard focus, as a reader names it.
    QString focused_name() {
        QQuickItem* focus = window()->activeFocusItem();
        QAccessibleInterface* node = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
        return node ? node->text(QAccessible::Name) : QStringLiteral("<none>");
    }
    void key(Qt::Key k) {
        QTest::keyClick(window(), k);
        clock.advance_by(300);
        f.settle();
    }
    // How many of the cells named `prefix` + index are Tab stops.
    int tab_stops(const char* prefix, int cells) {
        int stops = 0;
        for (int i = 0; i < cells; ++i) {
            const QByteArray name = prefix + QByteArray::number(i);
            if (QQuickItem* cell = f.item(name.constData()); cell && cell->activeFocusOnTab()) ++stops;
        }
        return stops;
    }

    PanelsFixture f;
    AnimationClock& clock = f.clock();
    const DayNumber anchor = date(2026, 1, 5);
    std::shared_ptr<lumox::core::SharedCalendarStrip> strip = lumox::core::make_calendar_strip(anchor);
    int sign_in_clicks = 0;
};

TEST_F(CalendarCardInIsland, StripCentresTheSelectedDayAndAClickMovesIt) {
    f.state().set_calendar_has_feed(true);
    show_events({});
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().join("\n").toStdString();
    EXPECT_EQ(scroll_x(), -6378);
    EXPECT_EQ(item("calendar_date_strip")->mapToItem(item("calendar_card"), QPointF()).x(), 64);
    EXPECT_EQ(text("calendar_month_label"), "January");
    EXPECT_EQ(text("calendar_year_label"), "2026");
    EXPECT_EQ(text("calendar_selected_day_label"), "Mon 5 Jan");
    // Cell 180 spans x 102 to 134 of the strip and is the blue one.
    QQuickItem* selected = item("calendar_strip_day_180");
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->mapToItem(item("calendar_date_strip"), QPointF()).x(), 102);
    EXPECT_EQ(selected->findChild<QQuickItem*>("day_circle")->property("color").value<QColor>(), QColor("#0066FF"));
    EXPECT_EQ(f.item("calendar_strip_day_181")->findChild<QQuickItem*>("day_circle")->property("color").value<QColor>(),
              QColor(Qt::transparent));

    // A click on the next day selects it at once and starts the scroll that
    // centres it.
    QTest::mouseClick(window(), Qt::LeftButton, {}, centre(item("calendar_strip_day_181")));
    EXPECT_TRUE(item("calendar_date_strip")->property("scrolling").toBool());
    EXPECT_EQ(scroll_x(), -6378);
    clock.advance_by(300);
    EXPECT_EQ(f.state().get_calendar_strip_offset(), 181);
    EXPECT_EQ(text("calendar_selected_day_label"), "Tue 6 Jan");
    EXPECT_EQ(f.item("calendar_strip_day_181")->findChild<QQuickItem*>("day_circle")->property("color").value<QColor>(),
              QColor("#0066FF"));
    EXPECT_EQ(scroll_x(), -6414);

    // The ends: the first three and the last three days cannot be centred.
    struct Case {
        int offset;
        double scroll, header_row;
    };
    for (const Case c : {Case{0, 0, 3}, Case{2, 0, 3}, Case{3, -6, 3}, Case{361, -12894, 361}, Case{364, -12904, 362}}) {
        f.state().set_calendar_strip_offset(c.offset);
        clock.advance_by(300);
        EXPECT_EQ(scroll_x(), c.scroll) << c.offset;
        EXPECT_EQ(item("calendar_card")->property("centred_day_index").toInt(), c.header_row) << c.offset;
    }
    // Near the left end the header shows the month of the day under the
    // centre: row 3 is 12 July of the year before.
    f.state().set_calendar_strip_offset(0);
    clock.advance_by(300);
    EXPECT_EQ(text("calendar_month_label"), "July");
    EXPECT_EQ(text("calendar_year_label"), "2025");
}

namespace {

// WCAG's contrast ratio of a text colour (its alpha laid over the panel's
// #0A0A0A) against that panel.
double contrast_on_panel(const QColor& text) {
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double panel = 10 / 255.0;
    const auto over = [&](double c) { return c * text.alphaF() + panel * (1 - text.alphaF()); };
    const double l = 0.2126 * linear(over(text.redF())) + 0.7152 * linear(over(text.greenF())) +
                     0.0722 * linear(over(text.blueF()));
    return (l + 0.05) / (linear(panel) + 0.05);
}

}  // namespace

// The header row stays inside the card, and so inside the panel that clips
// it: the strip ends at the card's right edge, the longest month name ends
// before the strip starts, and the strip's weekdays and days (neither
// selected nor today) and the year read at 4.5:1 or better.
TEST_F(CalendarCardInIsland, TheHeaderFitsTheCardAndReads) {
    f.state().set_calendar_has_feed(true);
    for (const DayNumber day : {date(2026, 9, 16), date(2026, 12, 16), date(2026, 5, 13)}) {
        f.state().set_calendar_strip_offset(180);
        lumox::core::build_calendar_strip(f.state(), 180, {}, true, day, anchor);
        clock.advance_by(400);
        f.settle();
        QQuickItem* card = item("calendar_card");
        QQuickItem* strip = item("calendar_date_strip");
        QQuickItem* month = item("calendar_month_label");
        ASSERT_TRUE(card && strip && month);
        const std::string name = month->property("text").toString().toStdString();
        const double strip_left = strip->mapToItem(card, QPointF()).x();
        EXPECT_LE(strip_left + strip->width(), card->width()) << name;
        // The month as drawn: its painted width about the label's centre.
        const double month_right = month->mapToItem(card, QPointF()).x() +
                                   (month->width() + month->property("contentWidth").toDouble()) / 2;
        EXPECT_LE(month_right + 3, strip_left) << name;
        // It shrinks to its 60 px block (the fit is to the pixel or so).
        EXPECT_LE(month->property("contentWidth").toDouble(), month->width() + 2) << name;
    }
    QQuickItem* day = item("calendar_strip_day_182");
    ASSERT_NE(day, nullptr);
    for (QQuickItem* text : day->findChildren<QQuickItem*>()) {
        if (!text->inherits("QQuickText")) continue;
        EXPECT_GE(contrast_on_panel(text->property("color").value<QColor>()), 4.5)
            << text->property("text").toString().toStdString();
    }
    EXPECT_GE(contrast_on_panel(item("calendar_year_label")->property("color").value<QColor>()), 4.5);
}

TEST_F(CalendarCardInIsland, ADragDetachesTheStripFromTheSelection) {
    f.state().set_calendar_has_feed(true);
    show_events({});
    QQuickItem* strip_view = item("calendar_date_strip");
    const QPoint start = centre(strip_view);
    QTest::mousePress(window(), Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step) {
        clock.advance_by(16);
        QTest::mouseMove(window(), start + QPoint(12 * step, 0));
    }
    QTest::mouseRelease(window(), Qt::LeftButton, {}, start + QPoint(120, 0));
    clock.advance_by(2000);
    f.settle();
    const double dragged = scroll_x();
    EXPECT_GT(dragged, -6378 + 50) << "dragged to earlier days";
    EXPECT_NE(text("calendar_month_label"), "") << "the header follows the strip";

    f.state().set_calendar_strip_offset(200);
    clock.advance_by(400);
    EXPECT_EQ(scroll_x(), dragged) << "a new selection no longer scrolls the strip";
    EXPECT_EQ(f.state().get_calendar_strip_offset(), 200);
}

TEST_F(CalendarCardInIsland, TheSelectedDaysEventsOrTheEmptyNote) {
    f.state().set_calendar_has_feed(true);
    show_events({file_event("<b>Standup</b> <img src=\"http://127.0.0.1:9/x.png\">", "Jan 05, 9:00 AM", 20260105090000),
                 file_event("A very long planning meeting title that cannot fit on one line of the card", "Jan 06, 10:00 AM",
                            20260106100000),
                 file_event("Review", "Jan 06, 1:00 PM", 20260106130000),
                 file_event("Retro", "Jan 06, 4:00 PM", 20260106160000)});
    ASSERT_TRUE(exists("calendar_day_events"));
    EXPECT_FALSE(exists("calendar_sign_in_prompt"));
    QQuickItem* row = item("calendar_event_row_0");
    ASSERT_NE(row, nullptr);
    QQuickItem* summary = row->findChild<QQuickItem*>("calendar_event_summary");
    EXPECT_EQ(summary->property("text").toString(), "<b>Standup</b> <img src=\"http://127.0.0.1:9/x.png\">");
    EXPECT_EQ(summary->property("textFormat").toInt(), Qt::PlainText) << "titles from outside are never markup";
    EXPECT_EQ(row->findChild<QQuickItem*>("calendar_event_label")->property("text").toString(), "Jan 05, 9:00 AM");
    EXPECT_EQ(row->width(), 280);
    EXPECT_EQ(row->height(), 38);
    EXPECT_FALSE(item("calendar_events_scroll_bar")->isVisible()) << "one row fits";

    click("calendar_strip_day_181");
    QQuickItem* list = item("calendar_events_list");
    EXPECT_EQ(list->property("count").toInt(), 3);
    EXPECT_EQ(list->property("contentHeight").toDouble(), 3 * 38 + 2 * 6);
    EXPECT_EQ(item("calendar_event_row_2")->y(), 88);
    EXPECT_TRUE(item("calendar_events_scroll_bar")->isVisible()) << "three rows scroll";
    QQuickItem* long_title = item("calendar_event_row_0")->findChild<QQuickItem*>("calendar_event_summary");
    EXPECT_TRUE(long_title->property("truncated").toBool()) << "a long title ends in an ellipsis";

    click("calendar_strip_day_182");
    EXPECT_FALSE(exists("calendar_events_list"));
    EXPECT_EQ(text("calendar_empty_title"), "No events on this date");
    EXPECT_EQ(text("calendar_empty_date"), "Wed 7 Jan");
}

// A failed read (a new address that does not answer, say) shows under the
// events that are still listed, so the card never passes old events off as
// fresh; other statuses add nothing there.
TEST_F(CalendarCardInIsland, AFailedReadShowsUnderTheEvents) {
    f.state().set_calendar_has_feed(true);
    show_events({file_event("Standup", "Jan 05, 9:00 AM", 20260105090000)});
    const struct {
        bool connected;
        const char* status;
        bool shown;
    } cases[] = {
        {false, "ICS refresh failed: Could not resolve host: cal.example", true},
        {true, "Google refresh failed: HTTP 401", true},
        {true, "Ready", false},
        {false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        f.state().set_calendar_connected(c.connected);
        f.state().set_calendar_status(c.status);
        f.settle();
        ASSERT_TRUE(exists("calendar_day_events"));
        QQuickItem* line = f.item("calendar_events_status_line");
        ASSERT_EQ(line != nullptr && line->isVisible(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(line->property("text").toString(), c.status);
        // Below the list, inside the frame.
        QQuickItem* frame = item("calendar_content_frame");
        QQuickItem* list = item("calendar_events_list");
        const QRectF at = line->mapRectToItem(frame, QRectF(0, 0, line->width(), line->height()));
        EXPECT_GE(at.top(), list->mapRectToItem(frame, QRectF(0, 0, list->width(), list->height())).bottom());
        EXPECT_LE(at.bottom(), frame->height());
    }
}

TEST_F(CalendarCardInIsland, SignInPromptWithoutAnyCalendar) {
    show_events({});
    ASSERT_TRUE(exists("calendar_sign_in_prompt"));
    EXPECT_FALSE(exists("calendar_day_events"));
    EXPECT_EQ(text("calendar_sign_in_title"), "Connect Google Account");
    EXPECT_EQ(text("calendar_sign_in_hint"), "Sign in to sync your calendar.");
    EXPECT_EQ(text("calendar_sign_in_label"), "Sign in");
    EXPECT_FALSE(exists("calendar_status_line"));
    EXPECT_EQ(item("google_mark")->mapToItem(item("calendar_sign_in_prompt"), QPointF()).x(), 105);
    EXPECT_EQ(item("calendar_sign_in_button")->width(), 120);
    const double top_without_status = item("calendar_sign_in_title")->y();

    // A status line moves the stack up by 5 and cuts a long text.
    f.state().set_calendar_status(QString("Google returned an OAuth error: ") + QString(200, u'x') + "<b>bold</b>");
    f.settle();
    ASSERT_TRUE(exists("calendar_status_line"));
    EXPECT_EQ(item("calendar_status_line")->property("textFormat").toInt(), Qt::PlainText);
    EXPECT_TRUE(item("calendar_status_line")->property("truncated").toBool());
    EXPECT_EQ(item("calendar_sign_in_title")->y(), top_without_status - 5);

    // Hovering grows the button; a click asks for the sign-in.
    QTest::mouseMove(window(), centre(item("calendar_sign_in_button")));
    clock.advance_by(300);
    EXPECT_EQ(item("calendar_sign_in_button")->width(), 124);
    EXPECT_EQ(item("calendar_sign_in_button")->height(), 26);
    click("calendar_sign_in_button");
    EXPECT_EQ(sign_in_clicks, 1);

    // While a sign-in runs the button reads "..." and takes no clicks.
    f.state().set_calendar_connecting(true);
    f.settle();
    EXPECT_EQ(text("calendar_sign_in_label"), "...");
    click("calendar_sign_in_button");
    EXPECT_EQ(sign_in_clicks, 1);

    // Connected: the events take the prompt's place.
    f.state().set_calendar_connecting(false);
    f.state().set_calendar_connected(true);
    f.settle();
    EXPECT_FALSE(exists("calendar_sign_in_prompt"));
    EXPECT_TRUE(exists("calendar_day_events"));
}

// The strip is one Tab stop, the selected day; each key selects the day it
// leads to, keeps it in the strip and takes the keyboard there.
TEST_F(CalendarCardInIsland, KeysWalkTheStripsDays) {
    f.show("home");
    show_events({});
    const struct {
        int from;
        Qt::Key key;
        int to;
        const char* name;
    } cases[] = {
        {180, Qt::Key_Right, 181, "TUE 6 January 2026"},
        {180, Qt::Key_Left, 179, "SUN 4 January 2026"},
        {180, Qt::Key_PageDown, 211, "THU 5 February 2026"},
        {180, Qt::Key_PageUp, 149, "FRI 5 December 2025"},
        {206, Qt::Key_PageDown, 234, "SAT 28 February 2026"},  // 31 January: February's last day
        {180, Qt::Key_Home, 0, "WED 9 July 2025"},
        {180, Qt::Key_End, 364, "WED 8 July 2026"},
        {0, Qt::Key_Left, 0, "WED 9 July 2025"},
        {364, Qt::Key_PageDown, 364, "WED 8 July 2026"},
    };
    for (const auto& c : cases) {
        lumox::core::on_calendar_strip_scrolled(&f.state(), *strip, c.from, anchor);
        clock.advance_by(300);
        f.settle();
        EXPECT_EQ(tab_stops("calendar_strip_day_", 365), 1) << c.from;
        const QByteArray from = "calendar_strip_day_" + QByteArray::number(c.from);
        ASSERT_TRUE(exists(from.constData())) << "the selected day exists wherever the strip is: " << c.from;
        item(from.constData())->forceActiveFocus(Qt::TabFocusReason);
        key(c.key);
        // A reader reads the control after it took the focus: it is still there.
        const QPointer<QQuickItem> taken = window()->activeFocusItem();
        clock.advance_by(1000);
        f.settle(50);
        ASSERT_FALSE(taken.isNull()) << "the focused day went away: " << c.name;
        EXPECT_EQ(window()->activeFocusItem(), taken.data()) << c.name;
        EXPECT_EQ(f.state().get_calendar_strip_offset(), c.to) << c.from << " " << c.name;
        EXPECT_EQ(focused_name(), c.name) << c.from;
        const QByteArray to = "calendar_strip_day_" + QByteArray::number(c.to);
        EXPECT_EQ(window()->activeFocusItem(), f.item(to.constData())) << c.name;
    }
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().join("\n").toStdString();
}

// A screen reader asks after each cell the strip makes, as it is told of
// it; a cell made and dropped while the strip scrolls to the selected day
// is gone by then (and a day far off would pass dozens of them).
TEST_F(CalendarCardInIsland, ScrollingToAKeyedDayDropsNoCellItMade) {
    f.show("home");
    show_events({});
    const struct {
        int from;
        Qt::Key key;
    } cases[] = {{180, Qt::Key_Right}, {180, Qt::Key_Left}, {180, Qt::Key_PageDown}, {211, Qt::Key_PageUp},
                 {180, Qt::Key_Home}, {0, Qt::Key_End}};
    QQuickItem* cells = item("calendar_date_strip")->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(cells, nullptr);
    for (const auto& c : cases) {
        lumox::core::on_calendar_strip_scrolled(&f.state(), *strip, c.from, anchor);
        clock.advance_by(300);
        f.settle();
        const QByteArray from = "calendar_strip_day_" + QByteArray::number(c.from);
        ASSERT_TRUE(exists(from.constData())) << c.from;
        item(from.constData())->forceActiveFocus(Qt::TabFocusReason);
        QList<QQuickItem*> before = cells->childItems();
        QList<QPointer<QQuickItem>> made;
        const auto watch = QObject::connect(cells, &QQuickItem::childrenChanged, cells, [&] {
            for (QQuickItem* child : cells->childItems())
                if (!before.contains(child)) {
                    before.append(child);
                    made.append(child);
                }
        });
        QTest::keyClick(window(), c.key);
        // Frame by frame, as the strip scrolls on screen.
        for (int frame = 0; frame < 25; ++frame) {
            clock.advance_by(16);
            f.settle();
        }
        QObject::disconnect(watch);
        EXPECT_FALSE(item("calendar_date_strip")->property("scrolling").toBool()) << c.from << " " << c.key;
        const auto dropped = std::count_if(made.begin(), made.end(), [](const auto& cell) { return cell.isNull(); });
        EXPECT_EQ(dropped, 0) << "cells made and dropped on the way, key " << c.key << " from " << c.from << " (of "
                              << made.size() << " made)";
    }
}

// The picker's days are one Tab stop, the marked day; the keys walk them
// into the months before and after, and Enter picks.
TEST_F(CalendarCardInIsland, KeysWalkThePickersDays) {
    f.show("home");
    show_events({});
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch()).count() + 10'000;
    lumox::core::on_calendar_today(&f.state(), *strip, now, anchor);
    lumox::core::on_calendar_today(&f.state(), *strip, now + 100, anchor);
    f.settle();
    ASSERT_TRUE(f.state().get_calendar_picker_open());
    EXPECT_EQ(tab_stops("calendar_day_cell_", 42), 1);
    item("calendar_day_cell_8")->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_EQ(focused_name(), "5 January 2026") << "the marked day";
    const struct {
        Qt::Key key;
        const char* name;
        int month;
    } steps[] = {
        {Qt::Key_Right, "6 January 2026", 1},     {Qt::Key_Down, "13 January 2026", 1},
        {Qt::Key_Up, "6 January 2026", 1},        {Qt::Key_End, "31 January 2026", 1},
        {Qt::Key_Right, "1 February 2026", 2},    {Qt::Key_PageDown, "1 March 2026", 3},
        {Qt::Key_Left, "28 February 2026", 2},    {Qt::Key_Home, "1 February 2026", 2},
        {Qt::Key_PageUp, "1 January 2026", 1},    {Qt::Key_Left, "31 December 2025", 12},
    };
    for (const auto& step : steps) {
        key(step.key);
        EXPECT_EQ(focused_name(), step.name);
        EXPECT_EQ(f.state().get_calendar_picker_month(), step.month) << step.name;
        EXPECT_EQ(tab_stops("calendar_day_cell_", 42), 1) << step.name;
    }
    key(Qt::Key_Return);
    EXPECT_FALSE(f.state().get_calendar_picker_open()) << "Enter picks the day";
    EXPECT_EQ(strip->state.anchor_day, date(2025, 12, 31));
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().join("\n").toStdString();
}

TEST_F(CalendarCardInIsland, PickerFromTheDoublePressToThePickedDay) {
    f.state().set_calendar_has_feed(true);
    show_events({file_event("Kick-off", "Nov 16, 9:00 AM", 20251116090000)});
    click("calendar_header_block");
    EXPECT_FALSE(f.state().get_calendar_picker_open()) << "one press opens nothing";
    click("calendar_header_block");
    ASSERT_TRUE(f.state().get_calendar_picker_open()) << "a second press right after it opens the picker";
    EXPECT_FALSE(item("calendar_card_content")->isVisible());
    EXPECT_EQ(text("calendar_picker_month_label"), "JAN");
    EXPECT_EQ(text("calendar_picker_year_label"), "2026");
    // January 2026 starts on a Thursday: cell 4 is the 1st, cell 8 the marked 5th.
    EXPECT_EQ(item("calendar_day_cell_4")->childItems()[0]->childItems()[0]->property("text").toString(), "1");
    EXPECT_EQ(item("calendar_day_cell_8")->childItems()[0]->property("color").value<QColor>(), QColor("#0066FF"));
    EXPECT_FALSE(item("calendar_day_cell_3")->property("enabled").toBool()) << "a blank cell takes no click";

    // Month label: the months view, the month label blue.
    click("calendar_picker_month_button");
    EXPECT_EQ(f.state().get_calendar_picker_view(), "months");
    clock.advance_by(150);
    EXPECT_EQ(item("calendar_picker_month_label")->property("color").value<QColor>(), QColor("#0066FF"));
    // From the months, the year label goes straight to the years.
    click("calendar_picker_year_button");
    EXPECT_EQ(f.state().get_calendar_picker_view(), "years");
    EXPECT_EQ(item("calendar_years_list")->property("count").toInt(), 16);
    click("calendar_year_row_2025");
    EXPECT_EQ(f.state().get_calendar_picker_year(), 2025);
    EXPECT_EQ(f.state().get_calendar_picker_view(), "days");
    EXPECT_EQ(text("calendar_picker_year_label"), "2025");

    click("calendar_picker_month_button");
    click("calendar_month_cell_11");
    EXPECT_EQ(f.state().get_calendar_picker_month(), 11);
    EXPECT_EQ(f.state().get_calendar_picker_view(), "days");
    EXPECT_EQ(text("calendar_picker_month_label"), "NOV");
    // November 2025 starts on a Saturday: the 16th is cell 21.
    EXPECT_EQ(item("calendar_day_cell_6")->childItems()[0]->childItems()[0]->property("text").toString(), "1");
    click("calendar_day_cell_21");
    EXPECT_FALSE(f.state().get_calendar_picker_open());
    EXPECT_EQ(text("calendar_selected_day_label"), "Sun 16 Nov");
    EXPECT_EQ(text("calendar_month_label"), "November");
    EXPECT_EQ(text("calendar_year_label"), "2025");
    EXPECT_EQ(strip->state.anchor_day, date(2025, 11, 16));
    ASSERT_TRUE(exists("calendar_event_row_0")) << "the picked day's events";
    EXPECT_EQ(item("calendar_event_row_0")->findChild<QQuickItem*>("calendar_event_summary")->property("text").toString(),
              "Kick-off");

    // The cross closes the picker and changes nothing else. (Reopened by two
    // presses well after the ones above.)
    const std::int64_t later = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch()).count() + 10'000;
    lumox::core::on_calendar_today(&f.state(), *strip, later, anchor);
    lumox::core::on_calendar_today(&f.state(), *strip, later + 100, anchor);
    f.settle();
    ASSERT_TRUE(f.state().get_calendar_picker_open());
    EXPECT_EQ(text("calendar_picker_month_label"), "NOV");
    click("calendar_picker_close");
    EXPECT_FALSE(f.state().get_calendar_picker_open());
    EXPECT_EQ(text("calendar_selected_day_label"), "Sun 16 Nov");
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().join("\n").toStdString();
}

}  // namespace
