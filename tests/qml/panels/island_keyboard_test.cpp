// The island's keys, once it has the keyboard (the core hands it over while
// a popup or the timer editor is open, or the island is open from the
// keyboard): Escape closes an open menu, the date picker or the timer
// editor, then an island open from the keyboard; the Menu key and Shift+F10
// open the focused control's menu (or the island's), whose items the arrows
// walk round its ends; the timer editor's fields take Tab and Shift+Tab
// between them, Enter to set and Escape to cancel.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "core/hotkey_actions.h"
#include "native/hotkey_ids.h"
#include "panels_fixture.h"

namespace {

using lumox::test::PanelsFixture;
using lumox::ui::VedudoWindow;

// Sends real key clicks to the island's window and reads the outcome in three places: the state's
// open flags, the object name of the item with the active focus, and a list the state's callbacks
// write to. A test shows a tab, registers its callbacks, opens something through the state and
// then types. Each key is settled before anything is read, since focus and flags are checked right
// after it. The tests close by expecting no QML warnings.
class IslandKeys : public ::testing::Test {
protected:
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(f.qml().window(), k, mods);
        f.settle();
    }
    QString focused() {
        QQuickItem* item = f.qml().window()->activeFocusItem();
        return item ? item->objectName() : QStringLiteral("<none>");
    }

    PanelsFixture f;
    // Grows through a whole test and is not cleared, so a later check lists the earlier entries
    // too, in the order they came.
    QStringList raised;
};

TEST_F(IslandKeys, EscapeClosesTheOpenPopup) {
    f.show("clock");
    f.state().on_calendar_picker_dismissed([this] { raised << "picker dismissed"; });
    // Pointers to the state's setter and getter let one loop run all the menus; the setter's type
    // has to match exactly, hence const bool&.
    const struct {
        const char* name;
        void (VedudoWindow::*open)(const bool&);
        bool (VedudoWindow::*is_open)() const;
    } popups[] = {
        {"notch menu", &VedudoWindow::set_notch_menu_open, &VedudoWindow::get_notch_menu_open},
        {"keep-awake menu", &VedudoWindow::set_keep_awake_menu_open, &VedudoWindow::get_keep_awake_menu_open},
        {"add-city menu", &VedudoWindow::set_add_city_menu_open, &VedudoWindow::get_add_city_menu_open},
        {"remove-timezone menu", &VedudoWindow::set_remove_timezone_menu_open,
         &VedudoWindow::get_remove_timezone_menu_open},
        {"shelf item menu", &VedudoWindow::set_shelf_item_menu_open, &VedudoWindow::get_shelf_item_menu_open},
    };
    for (const auto& p : popups) {
        (f.state().*p.open)(true);
        f.settle();
        // Without this a menu that never opened would pass the check after Escape.
        ASSERT_TRUE((f.state().*p.is_open)()) << p.name;
        key(Qt::Key_Escape);
        EXPECT_FALSE((f.state().*p.is_open)()) << "Escape closes the " << p.name;
    }

    // The picker is checked by its callback, not by a flag. One entry in the list also shows that
    // the Escapes for the menus above did not dismiss it.
    f.state().set_calendar_picker_open(true);
    f.settle();
    key(Qt::Key_Escape);
    EXPECT_EQ(raised, QStringList{"picker dismissed"}) << "Escape dismisses the date picker";
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().join("\n").toStdString();
}

TEST_F(IslandKeys, TheTimerEditorTakesTabEnterAndEscape) {
    f.show("clock");
    f.state().on_timer_edit_confirmed([this] { raised << "set"; });
    f.state().on_timer_editor_closed([this] { raised << "closed"; });
    f.state().set_timer_edit_hours("0");
    f.state().set_timer_edit_minutes("25");
    f.state().set_timer_edit_seconds("30");
    f.state().set_timer_editor_open(true);
    f.settle();
    EXPECT_EQ(focused(), "timer_field_h_input") << "the hours take the keyboard as the editor opens";
    QStringList walked;
    // From the hours, three Tabs give minutes, seconds and, round the end, hours; one step back
    // from the hours then goes round to the seconds.
    for (int i = 0; i < 3; ++i) {
        key(Qt::Key_Tab);
        walked << focused();
    }
    // Qt reports Shift+Tab as Key_Backtab with Shift held, so the click has to be sent that way.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    walked << focused();
    EXPECT_EQ(walked, (QStringList{"timer_field_m_input", "timer_field_s_input", "timer_field_h_input",
                                   "timer_field_s_input"}));
    // The walk ended in the seconds field, which holds 30. Ctrl+A selects that text, 4 replaces it
    // and 5 follows, giving 45; without the selection the old digits would stay.
    QTest::keyClick(f.qml().window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.qml().window(), Qt::Key_4);
    QTest::keyClick(f.qml().window(), Qt::Key_5);
    f.settle();
    EXPECT_EQ(f.state().get_timer_edit_seconds(), "45");
    key(Qt::Key_Return);
    EXPECT_EQ(raised, QStringList{"set"});

    // Closed and opened again by the flag, so that Escape meets a freshly opened editor whatever
    // Enter left behind.
    f.state().set_timer_editor_open(false);
    f.settle();
    f.state().set_timer_editor_open(true);
    f.settle();
    key(Qt::Key_Escape);
    // "closed" stands here once although the editor was closed twice, by the flag and by Escape.
    EXPECT_EQ(raised, (QStringList{"set", "closed"}));
    EXPECT_FALSE(f.state().get_timer_editor_open()) << "Escape cancels the editor";
    EXPECT_EQ(f.item("timer_picker"), nullptr);
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().join("\n").toStdString();
}

TEST_F(IslandKeys, TheMenuKeysOpenTheFocusedControlsMenu) {
    f.show("home");
    f.state().on_keep_awake_for([this](int minutes, bool) { raised << "for " + QString::number(minutes); });
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } openers[] = {{Qt::Key_Menu, {}}, {Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& opener : openers) {
        f.item("keep_awake_button")->forceActiveFocus(Qt::TabFocusReason);
        key(opener.key, opener.mods);
        ASSERT_TRUE(f.state().get_keep_awake_menu_open()) << opener.key;
        EXPECT_EQ(focused(), "keep_awake_switch_row") << "the first item takes the keyboard";
        QStringList walked;
        // The walk starts on the first row: Up goes round to the last, Down comes back to the
        // first, the next Down reaches 15 minutes, and Tab steps on like Down to 30.
        for (Qt::Key k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Tab}) {
            key(k);
            walked << focused();
        }
        EXPECT_EQ(walked, (QStringList{"keep_screen_row", "keep_awake_switch_row", "keep_awake_for_15",
                                       "keep_awake_for_30"}));
        key(Qt::Key_Escape);
        EXPECT_FALSE(f.state().get_keep_awake_menu_open());
        EXPECT_EQ(focused(), "keep_awake_button") << "the keyboard goes back to the menu's button";
    }
    // Relies on the last Escape of the loop having put the focus back on the keep-awake button.
    // The menu opens on its first row, so one Down stands on the 15 minute item.
    key(Qt::Key_Menu);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(raised, QStringList{"for 15"}) << "Enter picks the item";
    EXPECT_FALSE(f.state().get_keep_awake_menu_open());

    // A control without a menu of its own: the island's menu.
    f.item("tab_button_media")->forceActiveFocus(Qt::TabFocusReason);
    key(Qt::Key_Menu);
    EXPECT_TRUE(f.state().get_notch_menu_open());
    EXPECT_EQ(focused(), "notch_freeze_row");
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), "notch_close_row") << "Up goes round to the last item";
    key(Qt::Key_Escape);
    EXPECT_EQ(focused(), "tab_button_media");
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().join("\n").toStdString();
}

TEST_F(IslandKeys, OpenFromTheKeyboardTheTabHasTheFocusAndEscapeCloses) {
    f.state().set_active_tab("clock");
    f.state().on_collapse_requested([this] { raised << "collapse"; });
    f.show("clock");
    // Has to come before the island counts as opened from the keyboard: the same key raises the
    // collapse request below once that flag is set.
    key(Qt::Key_Escape);
    EXPECT_EQ(raised, QStringList{}) << "opened by the pointer, Escape leaves the island open";
    f.state().set_keyboard_open(true);
    f.settle();
    EXPECT_EQ(focused(), "tab_button_clock") << "the shown tab's button takes the keyboard";
    key(Qt::Key_Escape);
    EXPECT_EQ(raised, QStringList{"collapse"});
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().join("\n").toStdString();
}

// A tab's action (its hotkey, or `lumox --action tab_...`) switches the open
// island straight to the tab: the keyboard, and so its ring, goes with it
// instead of staying on the tab shown before.
TEST_F(IslandKeys, TheKeyboardFollowsTheTabAnActionShows) {
    namespace hk = lumox::native::hotkey;
    f.state().set_active_tab("home");
    f.show("home");
    f.state().set_keyboard_open(true);
    f.settle();
    ASSERT_EQ(focused(), "tab_button_home");
    // Home stands last because the test starts on it; as the first step it would switch nothing.
    const struct {
        int id;
        const char* button;
    } steps[] = {{hk::kTabDrop, "tab_button_drop"}, {hk::kTabStats, "tab_button_stats"},
                 {hk::kTabClock, "tab_button_clock"}, {hk::kTabMedia, "tab_button_media"},
                 {hk::kTabHome, "tab_button_home"}};
    for (const auto& step : steps) {
        // Runs the action by its id on the state directly, so no key event is involved that could
        // move the focus by itself.
        lumox::core::run_hotkey_action(&f.state(), step.id);
        f.settle();
        EXPECT_EQ(focused().toStdString(), step.button) << "the ring is on the shown tab, not the one before";
    }
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().join("\n").toStdString();
}

}  // namespace
