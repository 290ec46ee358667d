// What assistive tools see of the expanded island: every text with the role
// text and its text as label, every picture with the role image, and every
// control with its role and a name that says what it does.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QRegularExpression>
#include <QQuickWindow>
#include <QTest>

#include "panels_fixture.h"

namespace {

using lumox::test::PanelsFixture;

// What one walk of the accessibility tree gathered. The lists keep tree order, parents before
// children, and the tests compare the joined controls, so a reordered control fails them as much
// as a renamed one.
struct Exposed {
    QStringList texts;
    int images = 0;
    // "role:name" of each control: tab, button, toggle (a checkable
    // button), check, option, item (of a menu), scroll (bar).
    QStringList controls;
    // Role numbers of visible nodes that are neither text, picture, window nor a known control.
    // The tests expect this to stay empty, so an item that starts exposing some new role shows up
    // here.
    QStringList other_roles;
};

// Gives the prefix used in Exposed::controls. An empty string means "not a control", and walk()
// then files the node under other_roles; a new kind of control on the island needs a case here
// first.
QString control_kind(QAccessibleInterface* node) {
    switch (node->role()) {
        case QAccessible::PageTab: return "tab";
        // Both kinds share the Button role, so only the checkable state tells a toggle from a
        // plain button.
        case QAccessible::Button: return node->state().checkable ? "toggle" : "button";
        case QAccessible::CheckBox: return "check";
        case QAccessible::RadioButton: return "option";
        case QAccessible::MenuItem: return "item";
        case QAccessible::EditableText: return "entry";
        case QAccessible::ScrollBar: return "scroll";
        default: return {};
    }
}

// Visits the node, then its children in order, adding to `out`. The depth limit ends the recursion
// even if the tree should loop back on itself.
void walk(QAccessibleInterface* node, Exposed& out, int depth = 0) {
    if (!node || depth > 64) return;
    // An invisible node is left out but its children are still visited, each judged by its own
    // state. A hidden panel therefore stays out of the result only if its descendants report
    // themselves invisible too.
    if (!node->state().invisible) {
        switch (node->role()) {
            case QAccessible::StaticText: out.texts << node->text(QAccessible::Name); break;
            case QAccessible::Graphic:
                ++out.images;
                EXPECT_EQ(node->text(QAccessible::Name), "") << "pictures carry no label";
                break;
            // Containers that every walk passes through: they count as neither a control nor an
            // unexpected role, and their children are still visited below.
            case QAccessible::Window:
            case QAccessible::Client: break;
            default:
                if (const QString kind = control_kind(node); !kind.isEmpty())
                    out.controls << kind + ":" + node->text(QAccessible::Name);
                else
                    out.other_roles << QString::number(node->role());
                break;
        }
    }
    for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), out, depth + 1);
}

// A snapshot of the tree as it is now. It does not follow later changes, so take a new one after
// each state change, once the fixture has settled.
Exposed exposed(PanelsFixture& f) {
    Exposed out;
    walk(QAccessible::queryAccessibleInterface(f.qml().window()), out);
    return out;
}

TEST(Accessibility, HomeTabTextsAndPictures) {
    PanelsFixture f;
    QQuickWindow* w = f.qml().window();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    f.settle(100);
    const Exposed home = exposed(f);
    for (const char* label : {"No Media Playing", "Connect your player", "♪", "100%"})
        EXPECT_TRUE(home.texts.contains(label)) << label << " in " << home.texts.join("|").toStdString();
    // The count compares whole strings, so "0:00" is the elapsed and total label only, and "10"
    // below does not match "100%".
    EXPECT_EQ(home.texts.count("0:00"), 2);
    EXPECT_EQ(home.texts.count("10"), 2) << "the two seek labels";
    // Seven tab icons and the source badge's fallback icon.
    EXPECT_EQ(home.images, 8);
    EXPECT_TRUE(home.other_roles.isEmpty()) << "touch areas and shapes are not exposed: "
                                            << home.other_roles.join(",").toStdString();
    // With no calendar feed or account set on the state, the calendar card shows its prompt, which
    // is why "Sign in" ends the list.
    EXPECT_EQ(home.controls.join("|").toStdString(),
              "button:Notch Menu|tab:Home|tab:Media|tab:Clock|tab:Shelf|tab:Stats|check:Keep Awake|"
              "button:Keep Awake Menu|button:Settings|button:Back 10 Seconds|button:Previous|button:Play|button:Next|button:Forward 10 Seconds|"
              "button:Choose Date|button:Sign in");
    EXPECT_FALSE(home.texts.contains("CPU")) << "a hidden panel is not exposed";

    f.state().set_media_title("Blue <b>Monday</b>");
    f.settle();
    EXPECT_TRUE(exposed(f).texts.contains("Blue <b>Monday</b>")) << "outside text stays as it is";
}

TEST(Accessibility, StatsTabLabelsAndIcons) {
    PanelsFixture f;
    QQuickWindow* w = f.qml().window();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    f.state().set_active_tab("stats");
    // Two decimals go in and one is shown: 42.42 reads "42.4%".
    f.state().set_cpu_percent(42.42);
    f.settle(100);
    const Exposed stats = exposed(f);
    for (const char* label : {"CPU", "Memory", "GPU", "42.4%"})
        EXPECT_TRUE(stats.texts.contains(label)) << label << " in " << stats.texts.join("|").toStdString();
    EXPECT_EQ(stats.images, 7 + 3) << "tab icons and the three meter icons";
    EXPECT_FALSE(stats.texts.contains("No Media Playing"));
}

// The named controls of each tab (beside the tab bar's, which every tab
// shows); a control's press action does what its click does.
TEST(Accessibility, EveryTabNamesItsControls) {
    PanelsFixture f;
    QQuickWindow* w = f.qml().window();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // The shelf needs a file, or the "drop" tab would have no "a.txt" buttons to name.
    f.state().set_shelf_items(QVariantList{QVariantMap{{"id", "file:///tmp/a.txt"}, {"path", "/tmp/a.txt"},
                                                       {"name", "a.txt"}, {"size_text", "1 KB"}}});
    const struct {
        const char* tab;
        QStringList controls;
    } tabs[] = {
        {"media", {"button:Back 10 Seconds", "button:Previous", "button:Play", "button:Next",
                   "button:Forward 10 Seconds"}},
        {"clock", {"tab:TIMER", "tab:LAP", "tab:STOPWATCH", "button:Set Timer, 25:30", "button:Reset", "button:Start",
                   "button:Lap", "button:Add City", "button:New York, <time>", "button:London, <time>",
                   "button:Tokyo, <time>"}},
        {"drop", {"button:Share", "button:Clear All", "button:Shelf Menu", "button:a.txt", "button:Remove a.txt",
                  "button:Open", "button:Copy", "button:Remove a.txt from Shelf", "scroll:Shelf Files"}},
        {"stats", {}},
    };
    // These nine come first on every tab, in the order the tree lists them; each tab's own
    // controls are appended to them for the comparison.
    const QStringList bar{"button:Notch Menu", "tab:Home", "tab:Media", "tab:Clock", "tab:Shelf", "tab:Stats",
                          "check:Keep Awake", "button:Keep Awake Menu", "button:Settings"};
    for (const auto& t : tabs) {
        f.state().set_active_tab(t.tab);
        f.settle(700);
        const Exposed shown = exposed(f);
        // A city is named with its time, which is the real clock's.
        const QString controls = shown.controls.join("|").replace(
            QRegularExpression(", \\d\\d?:\\d\\d [AP]M"), ", <time>");
        // "button:London, 9:05 AM" has become "button:London, <time>" by now, while "button:Set
        // Timer, 25:30" keeps its digits because no AM or PM follows them.
        EXPECT_EQ(controls.toStdString(), (bar + t.controls).join("|").toStdString()) << t.tab;
        EXPECT_TRUE(shown.other_roles.isEmpty()) << t.tab << ": " << shown.other_roles.join(",").toStdString();
    }

    // The press action is the click.
    QStringList raised;
    // The handlers record into `raised` in order, so the comparison below also shows that each
    // press raised its own signal once and nothing else.
    f.state().on_tab_selected([&](const QString& id) { raised << "tab " + id; });
    f.state().on_open_settings([&] { raised << "settings"; });
    for (const char* name : {"tab_button_home", "settings_button"}) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(f.item(name));
        ASSERT_NE(node, nullptr) << name;
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        f.settle();
    }
    EXPECT_EQ(raised, (QStringList{"tab home", "settings"}));
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().join("\n").toStdString();
}

// Depth-first search for the first visible button with this name, or null when there is none. Like
// walk(), it also looks below invisible nodes.
QAccessibleInterface* find_button(QAccessibleInterface* node, const QString& name, int depth = 0) {
    if (!node || depth > 64) return nullptr;
    // A city's button is named with its time after the city.
    const QString shown = node->text(QAccessible::Name);
    // The comma keeps the prefix match narrow: "London" finds "London, 9:05 AM", but "Keep Awake"
    // would not find "Keep Awake Menu". The role test passes over tabs and check boxes.
    if (node->role() == QAccessible::Button && !node->state().invisible &&
        (shown == name || shown.startsWith(name + ", ")))
        return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* found = find_button(node->child(i), name, depth + 1)) return found;
    return nullptr;
}

// Each menu has a button whose press action opens it, the menu's first item
// taking the keyboard (a reader's user goes on with the keys).
TEST(Accessibility, EveryMenuOpensFromANamedButton) {
    PanelsFixture f;
    f.state().set_shelf_items(QVariantList{QVariantMap{{"id", "file:///tmp/a.txt"}, {"path", "/tmp/a.txt"},
                                                       {"name", "a.txt"}, {"size_text", "1 KB"}}});
    using V = lumox::ui::VedudoWindow;
    const struct {
        const char* tab;
        const char* button;
        // The getter that tells whether this row's menu is open, kept as a member pointer so that
        // one loop can check different menus.
        bool (V::*is_open)() const;
        const char* first_item;
    } owners[] = {
        {"home", "Notch Menu", &V::get_notch_menu_open, "notch_freeze_row"},
        {"home", "Keep Awake Menu", &V::get_keep_awake_menu_open, "keep_awake_switch_row"},
        {"clock", "London", &V::get_remove_timezone_menu_open, "remove_timezone_row"},
        {"clock", "Add City", &V::get_add_city_menu_open, "add_city_row_del"},
        {"drop", "a.txt", &V::get_shelf_item_menu_open, "shelf_menu_open"},
        {"drop", "Shelf Menu", &V::get_shelf_item_menu_open, "shelf_menu_clear"},
    };
    f.show();
    for (const auto& o : owners) {
        f.state().set_active_tab(o.tab);
        f.settle(700);
        // Looked up again for each row, since the tab has just changed and the button belongs to
        // what is shown now.
        QAccessibleInterface* button = find_button(QAccessible::queryAccessibleInterface(f.qml().window()), o.button);
        ASSERT_NE(button, nullptr) << o.button;
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        f.settle();
        EXPECT_TRUE((f.state().*o.is_open)()) << o.button;
        QQuickItem* focused = f.qml().window()->activeFocusItem();
        EXPECT_EQ(focused ? focused->objectName().toStdString() : "<none>", o.first_item) << o.button;
        // Every menu is closed before the next row. The last two rows share one flag, so a menu
        // left open by "a.txt" would let the "Shelf Menu" row pass its open check without its
        // button doing anything.
        f.state().set_notch_menu_open(false);
        f.state().set_keep_awake_menu_open(false);
        f.state().set_add_city_menu_open(false);
        f.state().set_remove_timezone_menu_open(false);
        f.state().set_shelf_item_menu_open(false);
        f.settle();
    }
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().join("\n").toStdString();
}

}  // namespace
