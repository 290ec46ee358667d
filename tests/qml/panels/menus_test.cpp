// The island's popups: where each menu stands at the pill's edges, the
// click-away backdrop (left click only), the notch menu's rows and the
// keep-awake menu's rows and check box.
#include <gtest/gtest.h>

#include <QColor>
#include <QQuickItem>
#include <QTest>

#include <string>
#include <vector>

#include "panels_fixture.h"

namespace {

using lumox::test::PanelsFixture;

// Each test gets a shown island and a log, raised, of the public callbacks it set off. Arguments
// are written at the end of the text, so a call with 15 and false is logged as "for 15 0". The
// tables below compare these exact strings, so a change of format here must be made there too. The
// callbacks only write to the log and change no state.
struct Menus : ::testing::Test {
    PanelsFixture f;
    std::vector<std::string> raised;

    void SetUp() override {
        // Simulated clicks need an exposed window, and show() waits for that.
        f.show();
        auto& s = f.state();
        s.on_freeze_toggle([this] { raised.push_back("freeze_toggle"); });
        s.on_open_settings([this] { raised.push_back("open_settings"); });
        s.on_collapse_requested([this] { raised.push_back("collapse_requested"); });
        s.on_keep_awake_toggle([this](bool screen) { raised.push_back(std::string("toggle ") + (screen ? "1" : "0")); });
        s.on_keep_awake_for([this](int m, bool screen) {
            raised.push_back("for " + std::to_string(m) + (screen ? " 1" : " 0"));
        });
        s.on_keep_screen_awake_changed([this](bool screen) { raised.push_back(std::string("screen ") + (screen ? "1" : "0")); });
    }
    QPoint centre(const char* name) { return f.centre(name); }
    void click_at(QPoint p, Qt::MouseButton button = Qt::LeftButton) { f.click_at(p, button); }
    void click(const char* name) { f.click(name); }
    // The text comes from the item named after the row plus "_label", so "notch_freeze_row" looks
    // up "notch_freeze_row_label". A missing row gives a placeholder that fails the comparison
    // instead of a null dereference.
    QString label(const char* row) {
        QQuickItem* i = f.item((std::string(row) + "_label").c_str());
        return i ? i->property("text").toString() : QStringLiteral("<missing>");
    }
};

TEST_F(Menus, PlacedInsideThePillAtItsEdges) {
    struct Case {
        const char* menu;
        const char* flag;
        double x, y;        // requested
        double at_x, at_y;  // placed
    };
    // Each axis is limited on its own. The low limit is 8, so a request of (3, 20) lands at (8,
    // 20). The high limit depends on the menu: the city menu, 152 high, is held at y 84 and so
    // ends at 236. The keep-awake menu starts no lower than 44, so (300, 100) keeps its x and
    // moves up to (300, 44).
    const Case cases[] = {
        {"notch_menu", "notch_menu_open", 0, 0, 8, 8},
        {"notch_menu", "notch_menu_open", 700, 230, 562, 134},
        {"notch_menu", "notch_menu_open", 300, 100, 300, 100},
        {"keep_awake_menu", "keep_awake_menu_open", 0, 0, 8, 8},
        {"keep_awake_menu", "keep_awake_menu_open", 700, 230, 532, 44},
        {"keep_awake_menu", "keep_awake_menu_open", 300, 100, 300, 44},
        {"remove_timezone_menu", "remove_timezone_menu_open", 700, 230, 562, 196},
        {"remove_timezone_menu", "remove_timezone_menu_open", 3, -5, 8, 8},
        // Five hidden cities (152 high): the whole menu stays inside.
        {"add_city_menu", "add_city_menu_open", 700, 200, 562, 84},
        {"add_city_menu", "add_city_menu_open", 3, 20, 8, 20},
    };
    for (const Case& c : cases) {
        f.state().set_menu_x(c.x);
        f.state().set_menu_y(c.y);
        // Setting the flag by name lets one table drive four menus. A misspelt name would only add
        // a dynamic property, and the null check below would then fail.
        f.state().setProperty(c.flag, true);
        f.settle();
        QQuickItem* menu = f.item(c.menu);
        ASSERT_NE(menu, nullptr) << c.menu;
        EXPECT_EQ(menu->position(), QPointF(c.at_x, c.at_y)) << c.menu << " at " << c.x << "," << c.y;
        f.state().setProperty(c.flag, false);
        // The closed menu must be gone before the next case, which may open the same one
        // elsewhere; settle() delivers the pending deletions.
        f.settle();
        EXPECT_EQ(f.item(c.menu), nullptr) << c.menu;
    }
}

// A popup hides what lies under it: its box is opaque, so neither the
// panel's texts nor the desktop show through it.
TEST(Popups, EveryPopupBoxIsOpaque) {
    const struct Case {
        const char* tab;
        const char* flag;
        const char* box;
    } cases[] = {
        {"home", "notch_menu_open", "menu_frame_box"},
        {"home", "keep_awake_menu_open", "menu_frame_box"},
        {"clock", "add_city_menu_open", "menu_frame_box"},
        {"clock", "remove_timezone_menu_open", "menu_frame_box"},
        {"drop", "shelf_item_menu_open", "shelf_item_menu_panel"},
        {"clock", "timer_editor_open", "timer_picker_card"},
        {"home", "calendar_picker_open", "calendar_date_picker"},
    };
    for (const Case& c : cases) {
        // Four cases look for the same name, "menu_frame_box", so a new island for each case
        // ensures that the box found belongs to the popup just opened.
        PanelsFixture f;
        f.show(QString::fromLatin1(c.tab));
        f.state().setProperty(c.flag, true);
        f.settle(50);
        QQuickItem* box = f.item(c.box);
        ASSERT_NE(box, nullptr) << c.flag;
        EXPECT_EQ(box->property("color").value<QColor>().alpha(), 255) << c.flag;
    }
}

TEST_F(Menus, BackdropClosesEveryPopupOnALeftClickOnly) {
    f.state().set_menu_x(300);
    f.state().set_menu_y(100);
    // Both flags are set directly, so two popups are open at once and the single left click
    // further down has to close both.
    f.state().set_notch_menu_open(true);
    f.state().set_remove_timezone_menu_open(true);
    f.state().set_world_city_visible_ny(false);
    f.settle();
    ASSERT_NE(f.item("menu_backdrop"), nullptr);
    // A right press elsewhere on the pill opens nothing and closes nothing.
    const QPoint empty(12 + 100, 200);
    // The point is at window x 112, which is x 100 within the pill and so left of both menus,
    // opened at x 300.
    click_at(empty, Qt::RightButton);
    EXPECT_TRUE(f.state().get_notch_menu_open());
    EXPECT_TRUE(f.state().get_remove_timezone_menu_open());
    click_at(empty, Qt::MiddleButton);
    EXPECT_TRUE(f.state().get_notch_menu_open());
    // A left click in a menu's padding reaches the backdrop too.
    const QPointF menu = f.item("notch_menu")->mapToScene(QPointF(2, 2));
    // The point was mapped beforehand because the menu's item goes away with this click.
    click_at(menu.toPoint());
    EXPECT_FALSE(f.state().get_notch_menu_open());
    EXPECT_FALSE(f.state().get_remove_timezone_menu_open());
    EXPECT_FALSE(f.state().get_world_city_visible_ny()) << "no city flag changes";
    EXPECT_EQ(f.item("menu_backdrop"), nullptr);
    EXPECT_TRUE(raised.empty());
}

TEST_F(Menus, NotchMenuRowsCloseItThenAct) {
    struct Case {
        const char* row;
        const char* raised;
    };
    const Case cases[] = {{"notch_freeze_row", "freeze_toggle"},
                          {"notch_settings_row", "open_settings"},
                          {"notch_close_row", "collapse_requested"}};
    for (const Case& c : cases) {
        raised.clear();
        f.state().set_notch_menu_open(true);
        f.settle();
        click_at(centre(c.row), Qt::RightButton);  // other buttons do nothing on a row
        EXPECT_TRUE(f.state().get_notch_menu_open()) << c.row;
        click(c.row);
        EXPECT_FALSE(f.state().get_notch_menu_open()) << c.row;
        // The whole log is compared, so this also shows that the earlier right click raised
        // nothing and that the left click raised its callback just once.
        EXPECT_EQ(raised, std::vector<std::string>{c.raised});
    }
    f.state().set_notch_menu_open(true);
    f.settle();
    EXPECT_EQ(label("notch_freeze_row"), "Freeze Notch");
    // The menu stays open while the flag changes, so the label has to follow the state and not
    // just be set when the menu is built.
    f.state().set_hover_enabled(false);
    f.settle();
    EXPECT_EQ(label("notch_freeze_row"), "Unfreeze Notch");
    EXPECT_EQ(label("notch_close_row"), "Close Notch");
}

TEST_F(Menus, KeepAwakeRowsAndTheScreenChoice) {
    auto open = [&] {
        f.state().set_keep_awake_menu_open(true);
        f.settle();
    };
    open();
    EXPECT_EQ(label("keep_awake_switch_row"), "Keep Awake");
    EXPECT_NE(f.item("keep_screen_check_box"), nullptr);
    // The screen row flips the choice twice and keeps the menu open.
    click("keep_screen_row");
    click("keep_screen_row");
    EXPECT_TRUE(f.state().get_keep_awake_menu_open());
    // The choice starts switched on: the first click reports 0 and the second 1, back where it
    // began.
    EXPECT_EQ(raised, (std::vector<std::string>{"screen 0", "screen 1"}));
    // A third click leaves the choice off, so the rows below must report 0 as their last figure.
    // That shows they pass on the current choice.
    click("keep_screen_row");
    raised.clear();
    struct Case {
        const char* row;
        const char* raised;
    };
    const Case cases[] = {{"keep_awake_for_15", "for 15 0"}, {"keep_awake_for_30", "for 30 0"},
                          {"keep_awake_for_60", "for 60 0"}, {"keep_awake_for_120", "for 120 0"},
                          {"keep_awake_switch_row", "toggle 0"}};
    for (const Case& c : cases) {
        open();
        click(c.row);
        EXPECT_FALSE(f.state().get_keep_awake_menu_open()) << c.row;
        // The log grows from case to case, so only its last entry counts. The expected strings all
        // differ, so one left by the previous case can't match.
        EXPECT_EQ(raised.back(), c.raised);
    }
    // Clicking the switch row only wrote to the log, so the test sets the active flag itself to
    // get the other label.
    f.state().set_keep_awake_active(true);
    open();
    EXPECT_EQ(label("keep_awake_switch_row"), "Turn Off");
    // The separator and the empty foot of the panel close it through the backdrop.
    const QPointF foot = f.item("keep_awake_menu")->mapToScene(QPointF(90, 190));
    raised.clear();
    click_at(foot.toPoint());
    EXPECT_FALSE(f.state().get_keep_awake_menu_open());
    EXPECT_TRUE(raised.empty());
}

}  // namespace
