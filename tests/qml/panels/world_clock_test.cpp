// The Clock tab's world clock in the island: the cards of the shown cities
// in their fixed order, their texts, the add-city menu and the
// remove-timezone menu driven by real clicks.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "panels_fixture.h"

namespace {

using lumox::test::PanelsFixture;

struct WorldClock : ::testing::Test {
    PanelsFixture f;

    void SetUp() override {
        f.show("clock");
        ASSERT_NE(f.item("world_clock_panel"), nullptr);
    }
    QPoint centre(const char* name) { return f.centre(name); }
    void press(const char* name, Qt::MouseButton button = Qt::LeftButton) { f.click(name, button); }
    // The y of each shown card in the column, by city key.
    std::vector<std::pair<std::string, double>> cards() {
        f.settle(30);  // the column places its children when it is next drawn
        std::vector<std::pair<std::string, double>> out;
        for (const char* key : {"ny", "ldn", "tky", "del", "syd", "par", "dxb", "sin"}) {
            const std::string name = std::string("world_card_") + key;
            if (QQuickItem* card = f.item(name.c_str()))
                out.emplace_back(key, card->mapToItem(f.item("world_clock_column"), QPointF(0, 0)).y());
        }
        return out;
    }
    std::vector<std::string> add_rows() {
        std::vector<std::string> out;
        for (const char* key : {"ny", "ldn", "tky", "del", "syd", "par", "dxb", "sin"})
            if (f.item((std::string("add_city_row_") + key).c_str())) out.push_back(key);
        return out;
    }
};

using Cards = std::vector<std::pair<std::string, double>>;

TEST_F(WorldClock, StartShowsNewYorkLondonTokyoWithTheirTexts) {
    EXPECT_EQ(cards(), (Cards{{"ny", 0}, {"ldn", 41}, {"tky", 82}}));
    QQuickItem* scroll = f.item("world_clock_scroll");
    EXPECT_DOUBLE_EQ(scroll->property("contentHeight").toDouble(), 123);
    // The tick's texts reach the card at once.
    f.state().set_world_ny_time("09:41");
    f.state().set_world_ny_ampm("AM");
    f.state().set_world_ny_date("Dec 16");
    f.state().set_world_ny_zone("UTC -5");
    f.state().set_world_ny_hour(9);
    f.state().set_world_ny_minute(41);
    f.settle();
    QQuickItem* card = f.item("world_card_ny");
    EXPECT_EQ(card->property("time_text").toString(), "09:41");
    EXPECT_EQ(card->property("date_text").toString(), "Dec 16");
    EXPECT_EQ(card->property("zone_text").toString(), "UTC -5");
    EXPECT_EQ(card->property("city_name").toString(), "New York");
    EXPECT_EQ(card->width(), 260);
}

TEST_F(WorldClock, AddCityMenuRowsHeightAndPlacement) {
    // Any button on "+" opens it on the press, at the pointer's height.
    press("world_clock_add_button", Qt::RightButton);
    ASSERT_TRUE(f.state().get_add_city_menu_open());
    QQuickItem* menu = f.item("add_city_menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(add_rows(), (std::vector<std::string>{"del", "syd", "par", "dxb", "sin"}));
    EXPECT_DOUBLE_EQ(menu->height(), 152);
    // Kept whole inside the 720 x 244 pill: 8 px from the right and bottom.
    EXPECT_DOUBLE_EQ(menu->x(), 720 - 158);
    EXPECT_DOUBLE_EQ(menu->y(), std::min(f.state().get_menu_y(), 244.0 - 152 - 8));
    ASSERT_LT(f.state().get_menu_y(), 244.0 - 152 - 8);
    EXPECT_EQ(menu->mapToScene(QPointF(0, 0)).y(), centre("world_clock_add_button").y());

    // "Add Paris" closes the menu and shows Paris after Tokyo.
    press("add_city_row_par");
    EXPECT_FALSE(f.state().get_add_city_menu_open());
    EXPECT_TRUE(f.state().get_world_city_visible_par());
    EXPECT_EQ(cards(), (Cards{{"ny", 0}, {"ldn", 41}, {"tky", 82}, {"par", 123}}));
    // Sydney added later still stands before Paris.
    press("world_clock_add_button");
    EXPECT_EQ(add_rows(), (std::vector<std::string>{"del", "syd", "dxb", "sin"}));
    EXPECT_DOUBLE_EQ(f.item("add_city_menu")->height(), 124);
    press("add_city_row_syd");
    EXPECT_EQ(cards(), (Cards{{"ny", 0}, {"ldn", 41}, {"tky", 82}, {"syd", 123}, {"par", 164}}));
    EXPECT_DOUBLE_EQ(f.item("world_clock_scroll")->property("contentHeight").toDouble(), 205);
}

TEST_F(WorldClock, AddCityMenuWithEveryOrNoCityShown) {
    struct Case {
        bool shown;
        double height;
        size_t rows;
        bool all_active;
    };
    for (const Case& c : {Case{true, 38, 0, true}, Case{false, 236, 8, false}}) {
        for (const char* key : {"ny", "ldn", "tky", "del", "syd", "par", "dxb", "sin"})
            f.state().setProperty((std::string("world_city_visible_") + key).c_str(), c.shown);
        f.state().set_menu_x(300);
        f.state().set_menu_y(200);
        f.state().set_add_city_menu_open(true);
        f.settle();
        QQuickItem* menu = f.item("add_city_menu");
        ASSERT_NE(menu, nullptr);
        EXPECT_DOUBLE_EQ(menu->height(), c.height);
        EXPECT_EQ(add_rows().size(), c.rows);
        EXPECT_EQ(f.item("all_clocks_active_label") != nullptr, c.all_active);
        // The tallest menu still fits: at the top margin, its bottom at 244.
        EXPECT_DOUBLE_EQ(menu->y(), std::max(8.0, std::min(200.0, 244 - c.height - 8)));
        f.state().set_add_city_menu_open(false);
        f.settle();
    }
}

TEST_F(WorldClock, RightPressOnACardOffersItsRemoval) {
    // A left click on a card does nothing.
    press("world_card_tky");
    EXPECT_FALSE(f.state().get_remove_timezone_menu_open());
    // Near the card's left end, where the menu is not held inside the pill:
    // its corner is at the pointer.
    const QPoint at = f.item("world_card_tky")->mapToScene(QPointF(10, 20)).toPoint();
    f.click_at(at, Qt::RightButton);
    EXPECT_TRUE(f.state().get_remove_timezone_menu_open());
    EXPECT_EQ(f.state().get_remove_timezone_code(), "TKY");
    QQuickItem* menu = f.item("remove_timezone_menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->mapToScene(QPointF(0, 0)), QPointF(at)) << "the menu opens at the pointer";
    // Further right it is held 8 px inside the pill's right edge.
    f.state().set_remove_timezone_menu_open(false);
    f.settle();
    press("world_card_tky", Qt::RightButton);
    const QPointF in_host = f.host()->mapFromScene(QPointF(centre("world_card_tky")));
    EXPECT_DOUBLE_EQ(f.state().get_menu_x(), in_host.x());
    EXPECT_DOUBLE_EQ(f.state().get_menu_y(), in_host.y());
    menu = f.item("remove_timezone_menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_DOUBLE_EQ(menu->x(), std::min<double>(in_host.x(), 720 - 158));
    EXPECT_DOUBLE_EQ(menu->y(), std::min<double>(in_host.y(), 244 - 48));
    press("remove_timezone_row");
    EXPECT_FALSE(f.state().get_remove_timezone_menu_open());
    EXPECT_FALSE(f.state().get_world_city_visible_tky());
    EXPECT_TRUE(f.state().get_world_city_visible_ldn());
    EXPECT_EQ(cards(), (Cards{{"ny", 0}, {"ldn", 41}}));
}

TEST_F(WorldClock, RemoveMatchesExactCodesOnly) {
    for (const char* code : {"syd", "", "NYC", "SYD"}) {
        f.state().set_world_city_visible_syd(true);
        f.state().set_remove_timezone_code(code);
        f.state().set_remove_timezone_menu_open(true);
        f.settle();
        press("remove_timezone_row");
        EXPECT_FALSE(f.state().get_remove_timezone_menu_open());
        EXPECT_EQ(f.state().get_world_city_visible_syd(), std::string(code) != "SYD") << code;
        EXPECT_TRUE(f.state().get_world_city_visible_ny()) << code;
    }
}

}  // namespace
