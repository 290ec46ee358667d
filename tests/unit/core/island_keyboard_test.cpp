// The island asks for the keyboard while a menu, the date picker or the timer
// editor is open, or while it is open from the keyboard, and gives it back
// when the last one closes; nothing else (hover, expanding) asks for it.
#include <gtest/gtest.h>

#include <vector>

#include "core/island_keyboard.h"
#include "ui/vedudo_window.h"

namespace {

using lumox::ui::VedudoWindow;

TEST(IslandKeyboard, FollowsWhatIsOpenOnTheIsland) {
    VedudoWindow island;
    std::vector<bool> asked;
    lumox::core::follow_island_keyboard(island, [&](bool take) { asked.push_back(take); });

    const struct {
        void (VedudoWindow::*set)(const bool&);
        bool value;
        std::vector<bool> asked_after;
    } steps[] = {
        {&VedudoWindow::set_expanded, true, {}},
        {&VedudoWindow::set_pill_hovered, true, {}},
        {&VedudoWindow::set_notch_menu_open, true, {true}},
        {&VedudoWindow::set_keep_awake_menu_open, true, {true}},
        {&VedudoWindow::set_notch_menu_open, false, {true}},
        {&VedudoWindow::set_keep_awake_menu_open, false, {true, false}},
        {&VedudoWindow::set_timer_editor_open, true, {true, false, true}},
        {&VedudoWindow::set_timer_editor_open, false, {true, false, true, false}},
        {&VedudoWindow::set_add_city_menu_open, true, {true, false, true, false, true}},
        {&VedudoWindow::set_add_city_menu_open, false, {true, false, true, false, true, false}},
        {&VedudoWindow::set_remove_timezone_menu_open, true, {true, false, true, false, true, false, true}},
        {&VedudoWindow::set_shelf_item_menu_open, true, {true, false, true, false, true, false, true}},
        {&VedudoWindow::set_calendar_picker_open, true, {true, false, true, false, true, false, true}},
        {&VedudoWindow::set_remove_timezone_menu_open, false, {true, false, true, false, true, false, true}},
        {&VedudoWindow::set_shelf_item_menu_open, false, {true, false, true, false, true, false, true}},
        {&VedudoWindow::set_calendar_picker_open, false, {true, false, true, false, true, false, true, false}},
    };
    int n = 0;
    for (const auto& step : steps) {
        (island.*step.set)(step.value);
        EXPECT_EQ(asked, step.asked_after) << "step " << n;
        ++n;
    }
}

// Opened from the keyboard: held from the expansion until the collapse,
// which ends the keyboard opening too; a menu open meanwhile keeps it.
TEST(IslandKeyboard, HeldWhileOpenFromTheKeyboard) {
    VedudoWindow island;
    std::vector<bool> asked;
    lumox::core::follow_island_keyboard(island, [&](bool take) { asked.push_back(take); });

    island.set_keyboard_open(true);
    EXPECT_EQ(asked, std::vector<bool>{}) << "not before the island expands";
    island.set_expanded(true);
    EXPECT_EQ(asked, std::vector<bool>{true});
    island.set_notch_menu_open(true);
    island.set_notch_menu_open(false);
    EXPECT_EQ(asked, std::vector<bool>{true}) << "a menu closing keeps the keyboard";
    island.set_expanded(false);
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
    EXPECT_FALSE(island.get_keyboard_open()) << "the collapse ends the keyboard opening";
    island.set_expanded(true);
    EXPECT_EQ(asked, (std::vector<bool>{true, false})) << "a later opening (hover) does not take it";
}

}  // namespace
