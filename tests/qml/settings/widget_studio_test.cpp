// The Widget Studio page offscreen: its layout at several window sizes, the
// cards, size chips and editor controls, and click sequences run through the
// real setting handlers against settings.json fixtures, compared byte for
// byte with what was written, while fake desktop widget windows follow.
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/clock_widget_actions.h"
#include "core/setting_handlers.h"
#include "core/window_fill.h"
#include "fakes/fake_widget_windows.h"
#include "native/widget_manager.h"
#include "platform/fake/fake_widget_window.h"
#include "settings/store.h"
#include "support/fake_platform.h"
#include "support/qml_fixture.h"
#include "ui/settings_window.h"

using lumox::test::QmlFixture;
using lumox::ui::SettingsWindow;
namespace settings = lumox::settings;
namespace core = lumox::core;

namespace {

// Drives the page without settings handlers: tests set properties on state, click, and read back
// both the items and state. What changes after a click is therefore the page's own doing, and the
// callbacks it raises are seen only through record().
class WidgetStudio : public ::testing::Test {
protected:
    // Uses EXPECT because a constructor cannot return early as ASSERT would. The window must be
    // exposed before a test sends mouse clicks to it.
    WidgetStudio() : qml(lumox::test::kSettingsWindowUrl, &state) {
        state.set_opened(true);
        qml.window()->resize(1500, 800);
        qml.window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(qml.window()));
    }

    // Opens the page with `count` clock widgets, the engine on or off.
    void open(int count, bool enabled = true) {
        // Count and engine are set before the page is switched to, so the page first appears with
        // them. A test that needs the engine off must pass false, because the default switches it
        // on.
        state.set_widgets_clock_count(count);
        state.set_widgets_enabled(enabled);
        state.set_current_page(QStringLiteral("widgets"));
        QmlFixture::process(20);
    }
    // Records every callback the page raises, in order.
    void record() {
        // Connected after open() in the tests, so the log starts with the first click. Entries
        // read key=value, "select 1" or "remove 2". Values set directly on state leave no entry,
        // which lets a test change a property between clicks.
        state.on_bool_setting_changed([this](const QString& k, bool v) { raised << k + "=" + (v ? "true" : "false"); });
        state.on_int_setting_changed([this](const QString& k, int v) { raised << k + "=" + QString::number(v); });
        state.on_string_setting_changed([this](const QString& k, const QString& v) { raised << k + "=" + v; });
        state.on_select_clock_widget([this](int i) { raised << "select " + QString::number(i); });
        state.on_remove_clock_at([this](int i) { raised << "remove " + QString::number(i); });
    }

    // Finds visible items only, so an empty list can mean hidden as well as absent.
    QList<QQuickItem*> all(const QString& name) const { return qml.visible_named(name); }
    // Records a failure unless exactly one visible item has the name. With several it still
    // returns the first; with none it returns null, which inside() and rect() accept.
    QQuickItem* one(const QString& name) const {
        const auto found = all(name);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.isEmpty() ? nullptr : found[0];
    }
    // The first item named `name` inside `holder`.
    static QQuickItem* inside(QQuickItem* holder, const QString& name) {
        // A null holder gives null, so a failed one() can be passed straight in. The search is
        // depth first and, unlike all(), ignores visibility: null means that the item is not in
        // the tree.
        if (!holder) return nullptr;
        for (QQuickItem* child : holder->childItems()) {
            if (child->objectName() == name) return child;
            if (QQuickItem* found = inside(child, name)) return found;
        }
        return nullptr;
    }
    // Gives the item's box in scene coordinates, so items with different parents can be compared.
    // Null gives an empty box.
    QRectF rect(QQuickItem* item) const {
        if (!item) return {};
        return QRectF(item->mapToScene(QPointF(0, 0)), QSizeF(item->width(), item->height()));
    }
    // Takes scene coordinates and rounds them to whole pixels, which matters for clicks near the
    // edge of a narrow item.
    void click_at(QPointF at) {
        QTest::mouseClick(qml.window(), Qt::LeftButton, {}, at.toPoint());
        QmlFixture::process(20);
    }
    void click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        click_at(rect(item).center());
    }
    void click(const QString& name) { click(one(name)); }
    QString text(const QString& name) const {
        QQuickItem* item = one(name);
        return item ? item->property("text").toString() : QString();
    }

    // Joins the log with the same separator as joined(), so one comparison covers the order and
    // number of callbacks, and a failure prints the whole sequence.
    std::string raised_text() const { return raised.join(" | ").toStdString(); }
    static std::string joined(const QStringList& list) { return list.join(" | ").toStdString(); }

    // Declared before qml, which is given its address in the constructor and so must be built
    // later and destroyed earlier.
    SettingsWindow state;
    QmlFixture qml;
    QStringList raised;
};

// --- layout ------------------------------------------------------------------

TEST_F(WidgetStudio, TheTwoColumnsShareThePageWidthSevenToThreeWithTheEditorBetween300And340) {
    // Five cards make the main column at least 840 wide whatever the font,
    // so the page is at least 840 + 24 + 300 = 1164 wide.
    const struct {
        // The page gets the window's width less 296, but at least 1164. Width beyond that is split
        // seven to three: at 1500 the page is 1204, and the spare 40 gives 28 to the main column
        // (868) and 12 to the editor (312). At 1600 the spare is 140 and the editor's share would
        // make 342, so it stops at 340 and the main column takes the remaining 940.
        int window_width;
        double page_width, main_width, editor_width;
    } cases[] = {
        {1000, 1164, 840, 300},  // narrower than the page: the page area scrolls
        {1400, 1164, 840, 300},
        {1500, 1204, 868, 312},  // 40 spare: 12 to the editor
        {1600, 1304, 940, 340},  // the editor stops at 340
        {2200, 1904, 1540, 340},
    };
    // Five cards of 160 with four gaps of 10 make the 840 that the table relies on.
    open(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window_width);
        qml.window()->resize(c.window_width, 800);
        QmlFixture::process(20);
        QQuickItem* main = one("studio_main_column");
        QQuickItem* editor = one("widget_editor");
        ASSERT_TRUE(main && editor);
        EXPECT_DOUBLE_EQ(main->parentItem()->width(), c.page_width);
        EXPECT_DOUBLE_EQ(main->width(), c.main_width);
        EXPECT_DOUBLE_EQ(editor->width(), c.editor_width);
        EXPECT_DOUBLE_EQ(editor->x(), c.main_width + 24);
        // The size selector ends at the main column's right edge.
        EXPECT_DOUBLE_EQ(rect(one("size_selector")).right(), rect(main).right());
    }
}

// The page area is widened to the Widget Studio's minimum only while it is
// shown: the next page is laid out at the window's width again.
TEST_F(WidgetStudio, TheNextPageIsAsWideAsTheWindowAgain) {
    // A window this narrow leaves 704 for a page, well below the studio's 1164, so a minimum width
    // left behind by the studio would show on the next page.
    qml.window()->resize(1000, 800);
    open(5);
    EXPECT_DOUBLE_EQ(one("studio_main_column")->parentItem()->width(), 1164);
    state.set_current_page(QStringLiteral("tabs"));
    QmlFixture::process(20);
    QQuickItem* title = one("page_title");
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->parentItem()->width(), 1000 - 240 - 56);
}

// At the window's smallest width the studio is wider than the page area: the
// sideways scroll bar shows at once, without the pointer near it, and goes
// when the window is wide enough.
TEST_F(WidgetStudio, TheSidewaysScrollBarShowsWheneverThePageIsWiderThanTheArea) {
    // Looks through the page area's direct children by class name, and checks the orientation so
    // that an upright bar is not taken for the sideways one.
    const auto sideways_bar = [this]() -> QQuickItem* {
        QQuickItem* area = one("page_area");
        if (!area) return nullptr;
        for (QQuickItem* child : area->childItems())
            if (child->inherits("QQuickScrollBar") && child->property("orientation").toInt() == Qt::Horizontal)
                return child;
        return nullptr;
    };
    const struct {
        int window_width, cards;
        bool shown;
    } cases[] = {{1000, 0, true}, {1000, 5, true}, {1400, 5, true}, {1500, 5, false}, {1500, 0, false}};
    // Runs through both window sizes and card counts on one open page, so the bar has to come and
    // go as the page changes. An empty card row at 1000 still needs it.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.window_width) + " px, " + std::to_string(c.cards) + " cards");
        qml.window()->resize(c.window_width, 700);
        open(c.cards);
        QmlFixture::process(400);  // a bar that is only shown while active would have faded by now
        QQuickItem* bar = sideways_bar();
        ASSERT_NE(bar, nullptr);
        const double page_width = one("studio_main_column")->parentItem()->width();
        // Checks the table against the real layout, margins included. At 1400 the page needs 1164
        // + 56 = 1220 and has 1160, so the bar shows; at 1500 it needs 1204 + 56 = 1260 and has
        // exactly 1260, so it does not.
        EXPECT_EQ(page_width + 56 > c.window_width - 240, c.shown);
        EXPECT_EQ(bar->isVisible(), c.shown);
        if (c.shown) {
            // A bar can be visible while its handle is faded out, so the handle's own opacity is
            // checked as well.
            auto* handle = bar->property("contentItem").value<QQuickItem*>();
            ASSERT_NE(handle, nullptr);
            EXPECT_GT(handle->opacity(), 0) << "drawn, not only while hovered";
        }
    }
}

// Measures the editor from the bottom up, where the distances are fixed: 20 below the apply
// button, 10 between the two buttons and 16 above the reset button. Whatever height is left goes
// to the body.
TEST_F(WidgetStudio, ThePageIsExactlyTheAreaHighAndOnlyTheEditorBodyAndTheSpacerGive) {
    const int cases[] = {560, 700, 1000};
    open(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c);
        qml.window()->resize(1500, c);
        QmlFixture::process(20);
        QQuickItem* editor = one("widget_editor");
        QQuickItem* body = one("editor_body");
        ASSERT_TRUE(editor && body);
        // The editor's height follows the window's alone, for example 700 - 60 = 640, so its
        // content cannot stretch the page.
        EXPECT_DOUBLE_EQ(editor->height(), c - 60);
        const QRectF apply = rect(one("apply_changes_button"));
        EXPECT_DOUBLE_EQ(apply.height(), 38);
        EXPECT_DOUBLE_EQ(rect(one("reset_defaults_button")).bottom() + 10, apply.top());
        // The body takes what the fixed cells leave.
        EXPECT_GT(body->height(), 50);
        EXPECT_DOUBLE_EQ(apply.bottom() + 20, rect(editor).bottom());
        EXPECT_DOUBLE_EQ(rect(body).bottom() + 16, rect(one("reset_defaults_button")).top());
        // The Active Widgets section sits at the bottom of the main column
        // while the spacer has room.
        const QRectF section = rect(one("active_widgets_section"));
        const QRectF tile = rect(one("clock_widget_tile"));
        // The section keeps at least 40 below the tile. With more room than that, the spacer
        // pushes it down until it ends level with the editor; without it, the section starts at
        // exactly 40 and the bottom edges need not meet.
        if (section.top() > tile.bottom() + 40)
            EXPECT_DOUBLE_EQ(section.bottom(), rect(editor).bottom());
        else
            EXPECT_DOUBLE_EQ(section.top(), tile.bottom() + 40) << "no room: the spacer is 0";
    }
}

// The row shows the stored count held between 0 and 5, or no cards with the engine off. The add
// card depends on the stored count alone: 3 with the engine off still offers it, while 5 with the
// engine off shows neither cards nor add card.
TEST_F(WidgetStudio, TheCardRowHoldsTheCardsOfTheEngineThenTheAddCardBelowFive) {
    const struct {
        int count;
        bool enabled;
        int cards;
        bool add_card;
    } cases[] = {
        {0, true, 0, true}, {-1, true, 0, true}, {3, false, 0, true}, {4, true, 4, true},
        {5, true, 5, false}, {7, true, 5, false}, {5, false, 0, false},
    };
    // The page is opened once and the properties change underneath it, so the row must follow them
    // live rather than be right only when built.
    open(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << (c.enabled ? " on" : " off"));
        state.set_widgets_clock_count(c.count);
        state.set_widgets_enabled(c.enabled);
        QmlFixture::process(20);
        int cards = 0;
        // Tracks where the next item should start. A card that is not shown does not advance it,
        // so after four cards the add card is expected 4 * 170 = 680 from the row's left edge.
        double next_x = rect(one("card_row")).left();
        for (int i = 0; i < 5; ++i) {
            const auto found = all("widget_card_" + QString::number(i));
            if (found.isEmpty()) continue;
            ++cards;
            EXPECT_DOUBLE_EQ(rect(found[0]).left(), next_x) << "packed from the left, 10 apart";
            EXPECT_DOUBLE_EQ(found[0]->width(), 160);
            next_x += 170;
        }
        EXPECT_EQ(cards, c.cards);
        const auto add = all("add_widget_card");
        // Has to be an ASSERT, because add[0] is read below.
        ASSERT_EQ(add.size(), c.add_card ? 1 : 0);
        if (c.add_card) {
            EXPECT_DOUBLE_EQ(rect(add[0]).left(), next_x);
            EXPECT_DOUBLE_EQ(rect(add[0]).top(), rect(one("card_row")).top());
            EXPECT_EQ(rect(add[0]).size(), QSizeF(120, 50));
        }
        // Of the cases above, only a count of 5 with the engine off gets here.
        if (c.cards == 0 && !c.add_card) {
            // The empty row takes the spare height: the section starts
            // right below the tile and the empty spacer.
            EXPECT_DOUBLE_EQ(rect(one("active_widgets_section")).top(), rect(one("clock_widget_tile")).bottom() + 40);
        }
    }
}

// The tabs fill the bar inside a 2 px margin and touch each other. Their widths are compared
// through the labels' implicit widths, so the check does not depend on the font in use.
TEST_F(WidgetStudio, TheTabsShareTheBarEquallyFromTheirLabels) {
    open(1);
    const QRectF bar = rect(one("editor_tab_bar"));
    const QRectF general = rect(one("editor_tab_general"));
    const QRectF appearance = rect(one("editor_tab_appearance"));
    EXPECT_DOUBLE_EQ(general.left(), bar.left() + 2);
    EXPECT_DOUBLE_EQ(general.right(), appearance.left());
    EXPECT_DOUBLE_EQ(appearance.right(), bar.right() - 2);
    EXPECT_DOUBLE_EQ(general.top(), bar.top() + 2);
    EXPECT_DOUBLE_EQ(general.height(), 28);
    // Equal shares of the spare width: the tabs differ as their labels do.
    EXPECT_DOUBLE_EQ(appearance.width() - general.width(),
                     one("editor_tab_appearance_label")->implicitWidth() - one("editor_tab_general_label")->implicitWidth());
    // The General tab is the one selected here, and its faint white fill marks it. The other tab
    // is fully transparent.
    EXPECT_EQ(one("editor_tab_general")->property("color").value<QColor>(), QColor(0xFF, 0xFF, 0xFF, 0x0F));
    EXPECT_EQ(one("editor_tab_appearance")->property("color").value<QColor>().alpha(), 0);
}

// --- cards and chips -------------------------------------------------------

TEST_F(WidgetStudio, ACardShowsItsSlotsSizeLockAmPmAndRadiusAndOnlyTheSelectedOneIsPurple) {
    // Slot 0 keeps its default and reads Medium. The lower-case "s" in slot 3 reads Extra Large:
    // sizes are matched by exact case, and a text that is not recognised is shown as the largest
    // size.
    state.set_card_size_1(QStringLiteral("S"));
    state.set_card_size_2(QStringLiteral("XL"));
    state.set_card_size_3(QStringLiteral("s"));
    state.set_card_show_ampm_2(false);
    state.set_card_radius_1(25);
    state.set_card_color_1(QColor(0xFF, 0x2D, 0x55));
    state.set_widgets_locked(true);
    state.set_selected_widget_index(2);
    open(4);
    const char* subtitles[] = {"Medium", "Small", "Extra Large", "Extra Large"};
    for (int i = 0; i < 4; ++i) {
        QQuickItem* card = one("widget_card_" + QString::number(i));
        EXPECT_EQ(inside(card, "widget_card_subtitle")->property("text").toString(),
                  QString("Active  \u2022  ") + subtitles[i]);
        EXPECT_EQ(inside(card, "widget_card_status")->property("text").toString(), "LOCKED");
        // Only slot 2 had its AM/PM switched off. inside() also finds hidden items, so null here
        // shows that the label was not created at all.
        EXPECT_EQ(inside(card, "widget_card_ampm") != nullptr, i != 2) << i;
        EXPECT_EQ(inside(card, "widget_card_frame")->property("color").value<QColor>(),
                  i == 2 ? QColor(0xA0, 0x00, 0xFF, 0x14) : QColor(0xFF, 0xFF, 0xFF, 0x05));
    }
    QQuickItem* card1 = one("widget_card_1");
    // The small preview draws the widget's radius at half scale: 25 becomes 12.5.
    EXPECT_DOUBLE_EQ(inside(card1, "widget_card_preview")->property("radius").toDouble(), 12.5);
    EXPECT_EQ(inside(card1, "widget_card_time")->property("color").value<QColor>(), QColor(0xFF, 0x2D, 0x55));
    state.set_widgets_locked(false);
    // The index stays 2, yet the purple frame must go: a card counts as selected only when the
    // selected kind matches as well as the index.
    state.set_selected_widget_kind(QStringLiteral("clock-1"));
    QmlFixture::process(20);
    EXPECT_EQ(inside(card1, "widget_card_status")->property("text").toString(), "LIVE");
    EXPECT_EQ(inside(one("widget_card_2"), "widget_card_frame")->property("color").value<QColor>(),
              QColor(0xFF, 0xFF, 0xFF, 0x05)) << "another kind selected: no card is";
}

// The first click lands on the time text inside the card, showing that the card's content does not
// swallow it. The page sets index and kind itself, since record() merely logs.
TEST_F(WidgetStudio, ACardClickSelectsItsWidgetAndItsCrossOnlyRemovesIt) {
    open(3);
    record();
    click(inside(one("widget_card_1"), "widget_card_time"));
    EXPECT_EQ(state.get_selected_widget_index(), 1);
    EXPECT_EQ(state.get_selected_widget_kind(), "stats");
    // Card 2's cross lies within a card that a click would select, so the log must hold "remove 2"
    // with no "select 2" beside it.
    click(inside(one("widget_card_2"), "widget_card_remove_area"));
    EXPECT_EQ(raised_text(), joined({"select 1", "remove 2"}));
    EXPECT_EQ(state.get_selected_widget_index(), 1) << "the cross selects nothing";
}

TEST_F(WidgetStudio, TheChipOfTheEditedSizeIsPurpleAndAClickSendsItsSize) {
    state.set_widget_size(QStringLiteral("M"));
    open(1);
    record();
    // Reads the chip afresh by name at each call, so the colour is the one shown after the latest
    // click.
    auto colour = [&](const char* name) {
        return inside(one(QString("size_chip_") + name), "size_chip_background")->property("color").value<QColor>();
    };
    const QColor purple(0xA0, 0x00, 0xFF);
    EXPECT_EQ(colour("M"), purple);
    EXPECT_NE(colour("S"), purple);
    click("size_chip_XL");
    EXPECT_EQ(colour("XL"), purple);
    EXPECT_NE(colour("M"), purple);
    // A click on the chip already chosen is still sent, so the log holds XL twice.
    click("size_chip_XL");
    EXPECT_EQ(raised_text(), joined({"widgets-size-select=XL", "widgets-size-select=XL"}));
    // Sizes are compared by exact case, so "xl" highlights no chip. That the purple leaves XL also
    // shows that the chips still follow the property after being clicked.
    state.set_widget_size(QStringLiteral("xl"));
    QmlFixture::process(20);
    for (const char* name : {"S", "M", "L", "XL"}) EXPECT_NE(colour(name), purple) << name;
}

// --- the editor --------------------------------------------------------------

TEST_F(WidgetStudio, ThePreviewFollowsTheEditedValues) {
    // The preview shows a fixed time, 23:07:00. The 24-hour setting wins over AM/PM, so the first
    // two rows expect no PM although ampm is on. Seconds make the text longer, and its font drops
    // from 38 to 30 pixels.
    const struct {
        bool h24, seconds, ampm;
        const char* time;
        double size;
        bool pm;
    } cases[] = {
        {true, true, true, "23:07:00", 30, false},
        {true, false, true, "23:07", 38, false},
        {false, true, false, "12:07:00", 30, false},
        {false, false, true, "12:07", 38, true},
    };
    open(1);
    for (const auto& c : cases) {
        state.set_widget_24h(c.h24);
        state.set_widget_show_seconds(c.seconds);
        state.set_widget_show_ampm(c.ampm);
        QmlFixture::process(20);
        EXPECT_EQ(text("editor_preview_time"), c.time);
        EXPECT_EQ(one("editor_preview_time")->property("font").value<QFont>().pixelSize(), c.size);
        const auto pm = all("editor_preview_ampm");
        ASSERT_EQ(pm.size(), c.pm ? 1 : 0) << c.time;
        if (c.pm) {
            const QRectF time = rect(one("editor_preview_time"));
            // PM sits 4 to the right of the time and ends 2 above its bottom edge, whatever the
            // width of the time text.
            EXPECT_DOUBLE_EQ(rect(pm[0]).left(), time.right() + 4);
            EXPECT_DOUBLE_EQ(rect(pm[0]).bottom(), time.bottom() - 2);
        }
    }
    // The last table row still applies here, 12-hour time with AM/PM and no seconds, so the PM
    // label exists for the colour check at the end.
    state.set_widgets_locked(true);
    state.set_widget_corner_radius(40);
    state.set_widgets_opacity(0.5);
    state.set_widget_accent_color(QColor(0x00, 0xE5, 0xFF));
    QmlFixture::process(20);
    EXPECT_EQ(text("editor_preview_badge"), "LOCKED");
    QQuickItem* preview = one("editor_preview");
    // The editor's preview uses the radius as it is, unlike the cards, which halve it.
    EXPECT_DOUBLE_EQ(preview->property("radius").toDouble(), 40);
    QQuickItem* background = inside(preview, "widget_card_background");
    // One opacity sets both gradient colours, but with different results: 0.5 gives alpha 104 for
    // the first and 112 for the second.
    EXPECT_EQ(background->property("color0").value<QColor>().alpha(), 104);
    EXPECT_EQ(background->property("color1").value<QColor>().alpha(), 112);
    EXPECT_EQ(one("editor_preview_time")->property("color").value<QColor>(), QColor(0x00, 0xE5, 0xFF));
    EXPECT_EQ(one("editor_preview_ampm")->property("color").value<QColor>(), QColor(0x00, 0xE5, 0xFF));
}

// The instance row is on only when both the engine and the clock widgets are enabled, while the
// master row shows the engine alone. Switching the instance on therefore sends two keys, and
// switching it off sends one.
TEST_F(WidgetStudio, TheGeneralSwitchesSendTheirKeysAndKeepFollowingTheirProperties) {
    state.set_widgets_enabled(false);
    state.set_widgets_clock_enabled(true);
    qml.window()->resize(1500, 1100);  // the whole panel in view
    // The engine is passed as false again because open() would otherwise switch it on.
    open(1, false);
    record();
    auto knob = [&](const char* row) { return inside(one(row), "editor_toggle_knob"); };
    auto on = [&](const char* row) { return one(row)->property("checked").toBool(); };
    EXPECT_FALSE(on("editor_instance_row")) << "engine off";
    click(inside(one("editor_instance_row"), "editor_toggle_area"));
    EXPECT_TRUE(state.get_widgets_enabled());
    EXPECT_TRUE(state.get_widgets_clock_enabled());
    click(inside(one("editor_instance_row"), "editor_toggle_area"));
    EXPECT_TRUE(on("editor_master_row")) << "switching the instance off leaves the engine on";
    // Turning the engine off must turn the instance row off too, although its own row was not
    // clicked.
    click(inside(one("editor_master_row"), "editor_toggle_area"));
    EXPECT_FALSE(on("editor_instance_row"));
    // Set from outside after both rows were clicked. A click that replaced a row's binding with a
    // fixed value would leave that row behind here.
    state.set_widgets_enabled(true);
    state.set_widgets_clock_enabled(true);
    QmlFixture::process(20);
    EXPECT_TRUE(on("editor_instance_row")) << "the instance row follows both properties after clicks";
    // The log below has no entry for this click, so just the switch area reacts and not the whole
    // row.
    click(one("editor_24h_row")->childItems().first());  // the label: nothing
    click(inside(one("editor_24h_row"), "editor_toggle_area"));
    click(inside(one("editor_seconds_row"), "editor_toggle_area"));
    click(inside(one("editor_ampm_row"), "editor_toggle_area"));
    click(inside(one("editor_lock_row"), "editor_toggle_area"));
    click(inside(one("editor_click_through_row"), "editor_toggle_area"));
    // The rows send the keys exactly as stored: the 24-hour row writes widgets-stats-show-cpu, the
    // seconds row widgets-stats-show-ram and the AM/PM row widgets-stats-show-battery. Renaming a
    // key would break this mapping.
    EXPECT_EQ(raised_text(), joined({"widgets-enabled=true", "widgets-stats-enabled=true", "widgets-stats-enabled=false",
                                   "widgets-enabled=false", "widgets-stats-show-cpu=false",
                                   "widgets-stats-show-ram=false", "widgets-stats-show-battery=false",
                                   "widgets-locked=false", "widgets-click-through=true"}));
    state.set_widget_24h(true);  // from elsewhere: the switch follows
    // Waits long enough for the knob to finish sliding, since x is compared with its end position.
    QmlFixture::process(400);
    EXPECT_DOUBLE_EQ(knob("editor_24h_row")->x(), 18);
}

// Every switch row's label shows whole and ends well before its switch, and
// the switch whole in the editor's view, at the editor's narrowest and widest.
TEST_F(WidgetStudio, TheGeneralLabelsEndWellBeforeTheirSwitches) {
    // Uses the drawn width of the text rather than the label's box, because a box may reach the
    // switch while its text ends far earlier.
    open(1);
    for (const int window_width : {1000, 1600}) {
        qml.window()->resize(window_width, 800);
        QmlFixture::process(20);
        for (const char* name : {"editor_instance_row", "editor_master_row", "editor_lock_row",
                                 "editor_click_through_row", "editor_24h_row", "editor_seconds_row", "editor_ampm_row"}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(window_width));
            QQuickItem* row = one(name);
            QQuickItem* label = inside(row, "editor_toggle_label");
            QQuickItem* knob_switch = inside(row, "editor_toggle_switch");
            ASSERT_TRUE(label && knob_switch);
            // contentWidth is the width of the text as laid out. Together with the truncated flag
            // it catches a label that was shortened as well as one that runs past its box.
            const double drawn = label->property("contentWidth").toDouble();
            EXPECT_FALSE(label->property("truncated").toBool()) << "the label is cut";
            EXPECT_LE(drawn, label->width() + 0.5) << "the label is cut";
            // At least 12 px must stay free between the last letter and the switch.
            EXPECT_GE(rect(knob_switch).left() - (rect(label).left() + drawn), 12);
            // The switch stands whole in the editor's view, no sideways scroll needed.
            QQuickItem* body = one("editor_body");
            ASSERT_NE(body, nullptr);
            EXPECT_LE(rect(knob_switch).right(), rect(body).right() + 0.5);
        }
    }
}

// Starts from a colour that is none of the six swatches checked below, so those begin without a
// ring and the one seen later must come from the click.
TEST_F(WidgetStudio, TheSwatchOfTheAccentColourCarriesTheRingAndAClickSendsItsText) {
    state.set_widget_accent_color(QColor(0xAF, 0x52, 0xDE));
    qml.window()->resize(1500, 1100);
    open(1);
    record();
    // The border is a grouped property, reached as an object of its own. Its alpha tells whether
    // the ring shows: 0 is none and 255 is full.
    auto ring = [&](const char* hex) {
        return one(QString("editor_swatch_") + hex)->property("border").value<QObject*>()->property("color").value<QColor>().alpha();
    };
    for (const char* hex : {"FFFFFF", "FF2D55", "00E5FF", "FFCC00", "A000FF", "34C759"}) EXPECT_EQ(ring(hex), 0) << hex;
    click("editor_swatch_00E5FF");
    // Clicking the chosen swatch again sends the same text again, as the size chips do.
    click("editor_swatch_00E5FF");
    EXPECT_EQ(ring("00E5FF"), 255);
    EXPECT_EQ(raised_text(), joined({"widgets-stats-cpu-color=#00E5FF", "widgets-stats-cpu-color=#00E5FF"}));
}

// Positions on the track map evenly to the slider's range, 10 to 100 for opacity, so the ends and
// the middle are enough to pin the mapping down.
TEST_F(WidgetStudio, TheAppearanceSlidersSetTheirEndsAndMiddleAndFollowTheWindow) {
    state.set_widget_editor_tab(QStringLiteral("appearance"));
    state.set_widgets_opacity(0.85);
    state.set_widget_corner_radius(24);
    open(1);
    record();
    EXPECT_TRUE(all("general_panel").isEmpty());
    QQuickItem* opacity = one("editor_opacity_row");
    QQuickItem* radius = one("editor_radius_row");
    EXPECT_EQ(inside(opacity, "editor_slider_value")->property("text").toString(), "85%");
    EXPECT_EQ(inside(radius, "editor_slider_value")->property("text").toString(), "24px");
    QQuickItem* track = inside(opacity, "editor_slider_track");
    const QRectF band = rect(track);
    // Adding 6 to the thumb's x gives the point that marks the value. For 85 in a range of 10 to
    // 100 that is (85 - 10) / (100 - 10), or 75/90 of the track's width.
    EXPECT_DOUBLE_EQ(inside(track, "editor_slider_thumb")->x() + 6, band.width() * 75 / 90);
    click_at({band.left() + 0.2, band.center().y()});
    // One pixel in from the right edge is still on the track and rounds to the end value, 100. The
    // centre click after it gives 10 + 90 / 2 = 55.
    click_at({band.right() - 1, band.center().y()});
    click_at(band.center());
    click_at({band.center().x(), band.top() - 2});  // above the 6 px band: nothing
    const QRectF radius_band = rect(inside(radius, "editor_slider_track"));
    click_at({radius_band.right() - 1, radius_band.center().y()});
    EXPECT_EQ(raised_text(), joined({"widgets-opacity=10", "widgets-opacity=100", "widgets-opacity=55",
                                   "widgets-stats-border-radius=40"}));
    EXPECT_EQ(state.get_widget_corner_radius(), 40);
    // 5% lies below the slider's lowest value of 10, yet the row must show the stored value and
    // not one pulled up to the range.
    state.set_widgets_opacity(0.05);  // loaded from another widget
    QmlFixture::process(20);
    EXPECT_EQ(inside(opacity, "editor_slider_value")->property("text").toString(), "5%")
        << "the opacity row keeps following the window after a click";
    // Switching tabs swaps the panels, so the names of the one left behind no longer turn up among
    // the visible items.
    click("editor_tab_general_area");
    EXPECT_TRUE(all("appearance_panel").isEmpty());
    EXPECT_EQ(all("general_panel").size(), 1);
}

// Opacity is sent as a whole percentage, 85, while the property holds the fraction 0.85. The page
// updates its own properties as well as raising the callbacks, which the last checks read back.
TEST_F(WidgetStudio, ResetSendsTheNineDefaultsInOrderAndApplySendsTheEngineSwitch) {
    // A size other than the default, so that a reset that also touched the size would show.
    state.set_widget_size(QStringLiteral("XL"));
    open(1);
    record();
    click("reset_defaults_area");
    // Switched off before the apply click so that the log proves the button sends the current
    // value and not a fixed true.
    state.set_widgets_enabled(false);
    click("apply_changes_area");
    EXPECT_EQ(raised_text(), joined({"widgets-stats-show-cpu=false", "widgets-stats-show-ram=false",
                                   "widgets-stats-show-battery=true", "widgets-stats-show-percentage=true",
                                   "widgets-stats-cpu-color=#FFFFFF", "widgets-stats-ram-color=#AF52DE",
                                   "widgets-stats-battery-color=#34C759", "widgets-stats-border-radius=24",
                                   "widgets-opacity=85", "widgets-enabled=false"}));
    EXPECT_EQ(state.get_widget_size(), "XL");
    EXPECT_DOUBLE_EQ(state.get_widgets_opacity(), 0.85);
    EXPECT_EQ(state.get_widget_accent_color(), QColor(0xFF, 0xFF, 0xFF));
}

}  // namespace
