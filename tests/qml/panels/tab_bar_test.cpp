// The tab bar: button positions, looks by state and hover, clicks, and the
// battery status.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "panels_fixture.h"

namespace {

using lumox::test::PanelsFixture;
using lumox::test::centre_of;

// Loads the QML panels through a fixture and checks the tab bar from outside. Each test builds its
// own fixture, changes the shared state object or sends mouse events to the window, lets the scene
// settle, then looks items up by object name and compares their geometry, opacity, text or
// visibility. The settle matters because the items only follow the state once the scene has run.
// Tests that use the mouse or grab pixels also show the window and wait until it is exposed.
// Callbacks registered on the state record what a click raises.
TEST(TabBar, ButtonsFillTheLeftGroupAndTheRightGroupEndsAtTheEdge) {
    PanelsFixture f;
    const char* tab_slots[] = {"tab_slot_home", "tab_slot_media", "tab_slot_clock", "tab_slot_drop", "tab_slot_stats"};
    // Slots stand 38 px apart from the group's left edge: 0, 38, 76, 114 and 152.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.item(tab_slots[i])->x(), 38 * i) << tab_slots[i];
    QQuickItem* right = f.item("tab_right_group");
    // The group is checked by its right edge because its left edge moves with the width of its
    // contents.
    EXPECT_DOUBLE_EQ(right->x() + right->width(), 688);
    // These x values count from the right group's own left edge, not from the bar's.
    EXPECT_EQ(f.item("keep_awake_slot")->x(), 0);
    EXPECT_EQ(f.item("settings_slot")->x(), 38);
    EXPECT_EQ(f.item("battery_slot")->x(), 76);

    // Absent buttons take no room: with home and clock only, clock is at 38.
    f.state().set_tab_media_enabled(false);
    f.state().set_tab_drop_enabled(false);
    f.state().set_tab_stats_enabled(false);
    f.settle();
    EXPECT_EQ(f.item("tab_slot_clock")->x(), 38);
    // A hidden item is still found by name, so null here means that the button does not exist at
    // all.
    EXPECT_EQ(f.item("tab_button_media"), nullptr);

    // No panel buttons at all: the right group still ends at the right edge.
    f.state().set_tab_home_enabled(false);
    f.state().set_tab_clock_enabled(false);
    f.state().set_tab_caffeine_enabled(false);
    f.settle();
    // The pointer taken at the start is used again, so the group itself has to survive while its
    // buttons come and go.
    EXPECT_DOUBLE_EQ(right->x() + right->width(), 688);
    // Without the keep-awake button, settings moves from 38 to 0 within the group.
    EXPECT_EQ(f.item("settings_slot")->x(), 0);
    EXPECT_EQ(f.item("keep_awake_button"), nullptr);
}

TEST(TabBar, OpacityFollowsTheActiveTabHoverAndKeepAwake) {
    PanelsFixture f;
    QQuickWindow* w = f.qml().window();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    f.settle(200);
    // The icon is a separate item named after its button plus "_icon". The name must exist, since
    // callers use the result without a null check.
    auto icon = [&](const char* name) { return f.item((std::string(name) + "_icon").c_str()); };
    // Home is the active tab at the start, so its icon is fully opaque while the others rest at
    // 0.45.
    EXPECT_DOUBLE_EQ(icon("tab_button_home")->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(icon("tab_button_media")->opacity(), 0.45);
    EXPECT_DOUBLE_EQ(icon("settings_button")->opacity(), 0.45);
    EXPECT_DOUBLE_EQ(icon("tab_button_media")->width(), 18);

    QString selected;
    // The handler records the id and does not switch tabs, so the test can tell raising a
    // selection from changing the active look.
    f.state().on_tab_selected([&](const QString& id) { selected = id; });
    QQuickItem* media = f.item("tab_button_media");
    QTest::mouseMove(w, centre_of(media));
    // Exact values are compared next, so the hover change has to be finished: opacity from 0.45 to
    // 0.8 and width from 18 to 20.
    f.settle(250);
    EXPECT_DOUBLE_EQ(icon("tab_button_media")->opacity(), 0.8);
    EXPECT_DOUBLE_EQ(icon("tab_button_media")->width(), 20);
    QTest::mouseClick(w, Qt::LeftButton, {}, centre_of(media));
    f.settle();
    EXPECT_EQ(selected, "media");
    EXPECT_DOUBLE_EQ(icon("tab_button_home")->opacity(), 1.0) << "only the core's switch moves the active look";

    // The active button raises its id again.
    selected.clear();
    QTest::mouseClick(w, Qt::LeftButton, {}, centre_of(f.item("tab_button_home")));
    f.settle();
    EXPECT_EQ(selected, "home");

    // Keep-awake on: full opacity and the warm tint, hovered or not.
    f.state().set_keep_awake_active(true);
    f.settle(250);
    // The pointer was last over the home button, so this is the look without hover.
    EXPECT_DOUBLE_EQ(icon("keep_awake_button")->opacity(), 1.0);
    QQuickItem* image = f.item("keep_awake_button_image");
    // The tint is carried at the end of the image's source URL, so the colour is checked there and
    // not in pixels.
    EXPECT_TRUE(image->property("source").toString().endsWith("tint=f5c16c", Qt::CaseInsensitive))
        << image->property("source").toString().toStdString();
}

TEST(TabBar, KeepAwakeAndSettingsButtons) {
    PanelsFixture f;
    QQuickWindow* w = f.qml().window();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    int toggles = 0, settings = 0;
    bool keep_screen = false;
    f.state().on_keep_awake_toggle([&](bool screen) {
        ++toggles;
        keep_screen = screen;
    });
    f.state().on_open_settings([&] { ++settings; });
    QQuickItem* button = f.item("keep_awake_button");
    // The button's top left corner in scene coordinates, the base for both the host position and
    // the on-screen check below.
    const QPointF at = button->mapToScene(QPointF(0, 0));

    // A right press opens the keep-awake menu beside the button and toggles nothing.
    f.state().set_notch_menu_open(true);
    f.settle();
    f.state().set_notch_menu_open(false);  // the backdrop would take the press
    f.settle();
    QTest::mousePress(w, Qt::RightButton, {}, centre_of(button));
    QTest::mouseRelease(w, Qt::RightButton, {}, centre_of(button));
    f.settle();
    EXPECT_TRUE(f.state().get_keep_awake_menu_open());
    // 80 px left of the button and 24 below its top, in the host's
    // coordinates, where the menu is drawn.
    const QPointF in_host = f.host()->mapFromScene(at);
    EXPECT_DOUBLE_EQ(f.state().get_menu_x(), in_host.x() - 80);
    EXPECT_DOUBLE_EQ(f.state().get_menu_y(), in_host.y() + 24);
    QQuickItem* menu = f.item("keep_awake_menu");
    ASSERT_NE(menu, nullptr);
    // The stored position is in host coordinates. Comparing in the scene as well shows that the
    // menu is drawn where the numbers say, with no offset lost or added twice.
    EXPECT_EQ(menu->mapToScene(QPointF(0, 0)).y(), at.y() + 24) << "just below the button on screen";
    EXPECT_EQ(toggles, 0);

    // Close the menu before the left clicks, so that they are meant for the buttons alone.
    f.state().set_keep_awake_menu_open(false);
    f.state().set_keep_screen_awake(false);
    f.settle();
    QTest::mouseClick(w, Qt::LeftButton, {}, centre_of(button));
    QTest::mouseClick(w, Qt::LeftButton, {}, centre_of(f.item("settings_button")));
    f.settle();
    EXPECT_EQ(toggles, 1);
    EXPECT_FALSE(keep_screen) << "the toggle carries the keep-screen choice";
    EXPECT_EQ(settings, 1);
}

// A refused keep-awake is drawn as an opaque note below the button, over the
// panel and inside the island, and named to assistive tools both as a text and
// as the button's description; the button turns red until the reason goes.
TEST(TabBar, KeepAwakeRefusalIsDrawnAndNamed) {
    PanelsFixture f;
    QQuickWindow* w = f.qml().window();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    f.settle();
    // The note exists from the start and only its visibility changes, so this pointer serves for
    // the whole test.
    QQuickItem* note = f.item("keep_awake_refusal");
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isVisible()) << "nothing to say yet";

    const QString reason = "sleep: org.freedesktop.DBus.Error.ServiceUnknown: no login1; display: no screen saver";
    f.state().set_keep_awake_refusal(reason);
    f.settle(200);
    ASSERT_TRUE(note->isVisible());
    QQuickItem* button = f.item("keep_awake_button");
    // Button, note and host have their own coordinate systems, so all three are mapped to the
    // scene before they are compared.
    const QRectF b = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
    const QRectF n = note->mapRectToScene(QRectF(0, 0, note->width(), note->height()));
    const QRectF host = f.host()->mapRectToScene(QRectF(0, 0, f.host()->width(), f.host()->height()));
    EXPECT_GE(n.top(), b.bottom()) << "below the button";
    EXPECT_GE(n.right(), b.left()) << "reaching under the button";
    EXPECT_TRUE(host.contains(n)) << "inside the island";
    EXPECT_GT(n.height(), 12);

    QQuickItem* text = f.item("keep_awake_refusal_text");
    ASSERT_NE(text, nullptr);
    // The visible text may put words around the reason, while the button's description below must
    // equal it exactly.
    EXPECT_TRUE(text->property("text").toString().contains(reason));
    QAccessibleInterface* text_node = QAccessible::queryAccessibleInterface(text);
    ASSERT_NE(text_node, nullptr);
    EXPECT_EQ(text_node->role(), QAccessible::StaticText);
    EXPECT_TRUE(text_node->text(QAccessible::Name).contains(reason));
    QAccessibleInterface* button_node = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(button_node, nullptr);
    EXPECT_EQ(button_node->text(QAccessible::Description), reason);

    // Drawn: the note's pixels are opaque and not the island's own colour.
    const QImage shot = w->grabWindow();
    // Samples the middle of the note 3 px above its bottom edge, to hit background and not a
    // letter. In a note 30 px high that is 27 px down. Scene coordinates serve as image pixels
    // here, which needs a device pixel ratio of 1.
    const QColor inside = shot.pixelColor((n.center() + QPointF(0, n.height() / 2 - 3)).toPoint());
    EXPECT_EQ(inside.alpha(), 255);
    EXPECT_GT(inside.red(), inside.green()) << "reddish note, got " << inside.name().toStdString();

    // An empty reason is the "no refusal" state: it hides the note and also empties the
    // description.
    f.state().set_keep_awake_refusal(QString());
    f.settle();
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(button_node->text(QAccessible::Description), "");
}

// Colour follows the exact level, while the text shows it rounded. So 49.9 reads "50%" but is
// still yellow, and green starts at 50.
TEST(BatteryStatus, ColourWidthAndTextByLevel) {
    struct Case {
        double percent;
        const char* colour;
        double fill_width;
        const char* text;
    };
    // The fill is 24 px wide when full, so 20.5 percent gives 0.205 * 24 = 4.92. Red includes 20
    // and ends before 20.5.
    const Case cases[] = {
        {20, "#ff3b30", 4.8, "20%"},   {20.5, "#ffd700", 4.92, "21%"}, {49.9, "#ffd700", 11.976, "50%"},
        {50, "#00ff88", 12, "50%"},     {100, "#00ff88", 24, "100%"},  {0, "#ff3b30", 0, "0%"},
        {99.5, "#00ff88", 23.88, "100%"}};
    PanelsFixture f;
    for (const Case& c : cases) {
        f.state().set_battery_percent(c.percent);
        f.settle();
        QQuickItem* fill = f.item("battery_fill");
        ASSERT_NE(fill, nullptr) << c.percent;
        // name() gives lower-case "#rrggbb", so the expected colours are written that way.
        EXPECT_EQ(fill->property("color").value<QColor>().name(), c.colour) << c.percent;
        EXPECT_NEAR(fill->width(), c.fill_width, 1e-6) << c.percent;
        EXPECT_EQ(f.item("battery_text")->property("text").toString(), c.text) << c.percent;
        // The status is as wide as its text plus the battery and their gaps.
        QQuickItem* status = f.item("battery_status");
        // With a text 30 px wide the status is 4 + 30 + 6 + 28 = 68 wide and the body starts at
        // 40.
        EXPECT_DOUBLE_EQ(status->width(), 4 + f.item("battery_text")->width() + 6 + 28);
        EXPECT_DOUBLE_EQ(f.item("battery_body")->x(), 4 + f.item("battery_text")->width() + 6);
    }
}

TEST(BatteryStatus, HiddenWhenTheLevelIsUnknownOrOff) {
    PanelsFixture f;
    // Both values lie outside 0 to 100 and count as "level unknown".
    for (double unknown : {255.0, -1.0}) {
        f.state().set_battery_percent(unknown);
        f.settle();
        EXPECT_EQ(f.item("battery_status"), nullptr) << unknown;
        QQuickItem* right = f.item("tab_right_group");
        EXPECT_DOUBLE_EQ(right->x() + right->width(), 688) << "the settings button is then the right-most item";
    }
    // A valid level comes first, so that only the switch can be what hides the status.
    f.state().set_battery_percent(80);
    f.state().set_tab_battery_enabled(false);
    f.settle();
    EXPECT_EQ(f.item("battery_status"), nullptr);
}

TEST(BatteryStatus, ChargingShowsGlowAndBolt) {
    PanelsFixture f;
    EXPECT_FALSE(f.item("battery_glow")->isVisible());
    // The glow is an item that is shown or hidden, but the bolt is a holder whose "item" stays
    // null until charging starts.
    EXPECT_EQ(f.item("battery_bolt")->property("item").value<QObject*>(), nullptr);
    f.state().set_battery_charging(true);
    f.settle();
    EXPECT_TRUE(f.item("battery_glow")->isVisible());
    EXPECT_NE(f.item("battery_bolt")->property("item").value<QObject*>(), nullptr);
    // Switching back checks that the bolt is unloaded again and not merely left behind.
    f.state().set_battery_charging(false);
    f.settle();
    EXPECT_FALSE(f.item("battery_glow")->isVisible());
    EXPECT_EQ(f.item("battery_bolt")->property("item").value<QObject*>(), nullptr);
}

}  // namespace
