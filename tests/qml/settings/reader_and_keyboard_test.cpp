// The settings window for a user without a pointer: what a screen reader
// finds (every control with its role, name and state, and actions that do
// what a click does) and the keyboard (Tab order, Space, arrows, Escape).
#include <QAccessible>
#include <functional>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include "support/qml_fixture.h"
#include "ui/settings_window.h"

using lumox::test::QmlFixture;
using lumox::ui::SettingsWindow;

namespace {

// Every page id the page host knows.
const char* const kReaderPages[] = {"appearance", "clock_panel", "tabs",        "sounds", "media",   "calendar",
                                    "shelf",      "capture",     "shortcuts",   "intelligence", "widgets", "system"};

// Roles that count as something to operate. Others, such as StaticText or Notification, give
// false, so the climb from an input towards its control in the page test goes on past them.
bool is_control_role(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::Slider:
        case QAccessible::PageTab:
        case QAccessible::Link:
        case QAccessible::EditableText: return true;
        default: return false;
    }
}

// Walks the visual tree (childItems) depth first, so it also reaches loaded pages that are not
// QObject children of their holders. An invisible item ends its whole branch, while a disabled or
// empty area is left out but its children are still visited. The types are matched by class name
// through inherits, so no private Qt Quick header is needed.
void collect_inputs(QQuickItem* from, QList<QQuickItem*>& out) {
    if (!from || !from->isVisible()) return;
    const bool pointer = from->inherits("QQuickMouseArea") || from->inherits("QQuickTextInput");
    if (pointer && from->isEnabled() && from->width() > 0 && from->height() > 0) out << from;
    for (QQuickItem* child : from->childItems()) collect_inputs(child, out);
}

// The names of every shown element of the reader's tree.
QStringList exposed_names(QAccessibleInterface* node, int depth = 0) {
    QStringList out;
    // Nodes down to depth 80 are listed and anything deeper is dropped, which bounds the
    // recursion.
    if (!node || depth > 80) return out;
    // An invisible node is left out by name, but the loop below still goes into its children, so a
    // visible child of an invisible parent is listed.
    if (!node->state().invisible && !node->text(QAccessible::Name).isEmpty()) out << node->text(QAccessible::Name);
    for (int i = 0; i < node->childCount(); ++i) out << exposed_names(node->child(i), depth + 1);
    return out;
}

// The window under test runs without application logic behind it: the callbacks just write what
// was raised into one list, in order of arrival. A test can therefore compare the complete
// sequence, which also shows that nothing else was raised.
class SettingsReader : public ::testing::Test {
protected:
    SettingsReader() : qml(lumox::test::kSettingsWindowUrl, &state) {
        // An emptied search is recorded as "search " with nothing after the space, which the
        // Escape test relies on.
        state.on_search_settings([this](const QString& query) { raised << "search " + query; });
        state.on_bool_setting_changed(
            [this](const QString& key, bool value) { raised << key + (value ? "=true" : "=false"); });
        state.on_int_setting_changed([this](const QString& key, int value) { raised << key + "=" + QString::number(value); });
        state.on_string_setting_changed([this](const QString& key, const QString& value) { raised << key + "=" + value; });
        // The window's content is built once opened is set, so this comes before the window is
        // shown and before any test looks for an item.
        state.set_opened(true);
        qml.window()->resize(1000, 1400);
        qml.window()->show();
        // An EXPECT, because gtest's ASSERT macros return from the function and cannot be used in
        // a constructor. A failure is recorded and the test body still runs.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(qml.window()));
        // Key events and activeFocusItem depend on the window being active, so being exposed is
        // not enough for the keyboard tests.
        qml.window()->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(qml.window()));
        QmlFixture::process(20);
    }

    // Expects exactly one visible item of this name. Two or more fail the check but still give the
    // first, and none gives null, which control_in and reader accept and pass on.
    QQuickItem* one(const QString& name) const {
        const auto found = qml.visible_named(name);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.isEmpty() ? nullptr : found[0];
    }
    // The control named `name` below the item called `holder`.
    QQuickItem* control_in(const QString& holder, const char* control) const {
        // The row is found by visibility, but the control below it by findChild, which goes
        // through QObject children at any depth and does not ask whether the match is visible.
        QQuickItem* row = one(holder);
        return row ? row->findChild<QQuickItem*>(control) : nullptr;
    }
    // Passes null through, so a missing item ends in the caller's ASSERT_NE. The interface belongs
    // to Qt's accessibility cache and must not be deleted here.
    static QAccessibleInterface* reader(QQuickItem* item) {
        return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }
    // The key goes to the window, which hands it to whichever item has the focus, so a test
    // chooses the target by moving the focus first.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(qml.window(), k, mods);
        QmlFixture::process(20);
    }
    // What has the keyboard focus, said as a reader says it.
    QString focused() const {
        QQuickItem* item = qml.window()->activeFocusItem();
        QAccessibleInterface* node = reader(item);
        return node ? node->text(QAccessible::Name) : QStringLiteral("<none>");
    }

    // Members are built in this order and destroyed in reverse. The QML side is given a pointer to
    // state, so state has to be declared before qml.
    SettingsWindow state;
    QmlFixture qml;
    QStringList raised;
};

TEST_F(SettingsReader, TheSearchFieldIsANamedEntryHoldingTheTypedText) {
    QAccessibleInterface* node = reader(one("search_input"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::EditableText);
    EXPECT_EQ(node->text(QAccessible::Name), "Search Settings");
    EXPECT_FALSE(node->state().readOnly);
    EXPECT_FALSE(node->state().invisible);

    // The click gives the field the focus before the keys are sent. The interface fetched above is
    // kept, so its value has to follow the typing.
    QTest::mouseClick(qml.window(), Qt::LeftButton, {}, lumox::test::centre_of(one("search_input")));
    QTest::keyClick(qml.window(), 'o');
    QTest::keyClick(qml.window(), 'p');
    QmlFixture::process(20);
    EXPECT_EQ(node->text(QAccessible::Value), "op");
    ASSERT_NE(node->textInterface(), nullptr);
    // The text is read from 0 to the character count, here 0 to 2, so the text interface has to
    // agree with the Value text.
    EXPECT_EQ(node->textInterface()->text(0, node->textInterface()->characterCount()), "op");
}

// Every pointer area and text field a page shows is a control for a reader
// (or lies inside one), with a name; nothing exposed is hidden or 0-wide.
TEST_F(SettingsReader, EveryControlOfEveryPageHasARoleAndAName) {
    // A connected calendar with one entry and one clock widget bring up controls that depend on
    // such data, so the walk covers them as well.
    state.set_calendar_connected(true);
    state.set_calendar_list({QVariantMap{{"id", "a"}, {"name", "Work"}, {"color", "#FF0000"}, {"primary", true},
                                         {"selected", true}}});
    state.set_widgets_enabled(true);
    state.set_widgets_clock_count(1);
    for (const char* page : kReaderPages) {
        state.set_current_page(page);
        QmlFixture::process(20);
        QList<QQuickItem*> inputs;
        collect_inputs(qml.window()->contentItem(), inputs);
        // The inputs are gathered from the whole window, so the sidebar is counted on each page.
        // The Tab test meets twelve controls outside the page: the search field, ten entries and
        // the update button. With one input for each of them, more than 12 needs something from
        // the page itself, so a page that loads nothing does not pass unnoticed.
        ASSERT_GT(inputs.size(), 12) << page;
        for (QQuickItem* input : inputs) {
            QQuickItem* control = input;
            // Climbs from the input, starting with the input itself, to the nearest item with a
            // control role. Reaching the top without one leaves null, which the assertion below
            // reports with the page, object name and class.
            while (control && !(reader(control) && is_control_role(reader(control)->role())))
                control = control->parentItem();
            const QString what = QString::fromLatin1(page) + ": " + input->objectName() + " (" +
                                 input->metaObject()->className() + ")";
            ASSERT_NE(control, nullptr) << what.toStdString() << " is no control for a reader";
            QAccessibleInterface* node = reader(control);
            EXPECT_FALSE(node->text(QAccessible::Name).isEmpty()) << what.toStdString();
            EXPECT_FALSE(node->state().invisible) << what.toStdString();
        }
    }
    // The folded Connect button is not announced while connected.
    state.set_current_page("calendar");
    QmlFixture::process(400);
    // Starting from the window's own interface takes in the sidebar and the page together, so the
    // name must be absent from the whole tree and not just from the calendar.
    const QStringList names = exposed_names(QAccessible::queryAccessibleInterface(qml.window()));
    EXPECT_FALSE(names.contains("Connect Google")) << names.join("|").toStdString();
    EXPECT_EQ(names.count("Disconnect"), 2) << "the button and its caption";
}

// A switch, a slider and an option through their reader actions only.
TEST_F(SettingsReader, ReaderActionsToggleMoveAndPick) {
    state.set_current_page("tabs");
    QmlFixture::process(20);
    QAccessibleInterface* shelf = reader(control_in("tab_row_tab-drop", "toggle_area"));
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->role(), QAccessible::CheckBox);
    EXPECT_EQ(shelf->text(QAccessible::Name), "Show File Shelf");
    EXPECT_TRUE(shelf->state().checkable);
    EXPECT_TRUE(shelf->state().checked);
    ASSERT_NE(shelf->actionInterface(), nullptr);
    EXPECT_TRUE(shelf->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // No pointer or key is involved, yet the property has to change and "tab-drop=false" has to be
    // raised, as the list at the end of the test checks.
    shelf->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QmlFixture::process(20);
    EXPECT_FALSE(state.get_tab_drop_enabled());
    EXPECT_FALSE(shelf->state().checked);

    state.set_current_page("appearance");
    QmlFixture::process(20);
    QAccessibleInterface* width = reader(control_in("idle_width_slider", "slider_area"));
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->role(), QAccessible::Slider);
    EXPECT_EQ(width->text(QAccessible::Name), "Idle Width");
    ASSERT_NE(width->valueInterface(), nullptr);
    EXPECT_EQ(width->valueInterface()->currentValue().toInt(), 260);
    // Setting the property from outside must not raise the callback: the list at the end has no
    // "idle-width=250".
    state.set_idle_width(250);  // from outside: the reader's value follows
    QmlFixture::process(20);
    EXPECT_EQ(width->valueInterface()->currentValue().toInt(), 250);
    EXPECT_EQ(width->valueInterface()->minimumValue().toInt(), 150);
    EXPECT_EQ(width->valueInterface()->maximumValue().toInt(), 400);
    // Unlike the outside change, a value set through the reader is a user's edit and is raised as
    // "idle-width=300".
    width->valueInterface()->setCurrentValue(300);
    QmlFixture::process(20);
    EXPECT_EQ(state.get_idle_width(), 300);
    // One increase action is a step of 1, from 300 to 301.
    width->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QmlFixture::process(20);
    EXPECT_EQ(state.get_idle_width(), 301);
    EXPECT_EQ(width->valueInterface()->currentValue().toInt(), 301);
    // The value is limited to the maximum before it is written and raised, so the callback gets
    // 400 and never sees 9999.
    width->valueInterface()->setCurrentValue(9999);
    QmlFixture::process(20);
    EXPECT_EQ(state.get_idle_width(), 400) << "kept in range";
    EXPECT_EQ(width->valueInterface()->currentValue().toInt(), 400);

    QAccessibleInterface* solid = reader(control_in("option_solid", "option_area"));
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->role(), QAccessible::RadioButton);
    EXPECT_EQ(solid->text(QAccessible::Name), "Solid Color");
    EXPECT_FALSE(solid->state().checked);
    solid->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QmlFixture::process(20);
    EXPECT_EQ(state.get_appearance_mode().toStdString(), "solid");
    EXPECT_TRUE(solid->state().checked);
    // The whole list is compared, so a value raised twice or a change raised by switching pages
    // would fail here.
    EXPECT_EQ(raised, (QStringList{"tab-drop=false", "idle-width=300", "idle-width=301", "idle-width=400",
                                   "appearance-mode=solid"}));
}

// The window opens at the search field; Tab walks the sidebar and then the
// page; Space flips a switch; Shift+Tab walks back; the arrows move a slider and a choice.
TEST_F(SettingsReader, TabWalksInReadingOrderAndSpaceAndArrowsChangeSettings) {
    state.set_current_page("tabs");
    QmlFixture::process(20);
    EXPECT_EQ(focused().toStdString(), "Search Settings") << "the window opens with the search field focused";
    QStringList walked;
    // Eleven Tabs cover the ten sidebar entries and the update button. The search field is the
    // starting point and so is not in the list.
    for (int i = 0; i < 11; ++i) {
        key(Qt::Key_Tab);
        walked << focused();
    }
    EXPECT_EQ(walked.join("|").toStdString(),
              "General|Tab Visibility|Sounds|Media Player|Live Calendar|Shelf & Share|Desktop Widgets|"
              "Keyboard Shortcuts|Intelligence & Alerts|About|Check for updates");
    key(Qt::Key_Tab);
    EXPECT_EQ(focused().toStdString(), "Show Home Tab");
    // From Show Home Tab, four Tabs pass the media, calendar and clock rows and stop at File
    // Shelf, the fifth switch of the page.
    for (int i = 0; i < 4; ++i) key(Qt::Key_Tab);
    EXPECT_EQ(focused().toStdString(), "Show File Shelf");
    QQuickItem* ring_holder = qml.window()->activeFocusItem();
    bool ring_shown = false;
    // Looks at the direct children of the focused item for a visible rectangle, so the ring has to
    // be a child of the switch area itself.
    for (QQuickItem* child : ring_holder->childItems())
        ring_shown = ring_shown || (child->isVisible() && child->inherits("QQuickRectangle"));
    EXPECT_TRUE(ring_shown) << "the focused switch shows its ring";
    // Space turns the switch off and Return turns it on again, so both keys must act and neither
    // may act twice.
    key(Qt::Key_Space);
    EXPECT_FALSE(state.get_tab_drop_enabled());
    key(Qt::Key_Return);
    EXPECT_TRUE(state.get_tab_drop_enabled());
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused().toStdString(), "Show Clock Tab");

    // A sidebar entry opens its page with Enter.
    for (int i = 0; i < 4; ++i) key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused().toStdString(), "Check for updates");
    // Ten steps back run from About up to General, one for each sidebar entry.
    for (int i = 0; i < 10; ++i) key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused().toStdString(), "General");
    key(Qt::Key_Return);
    EXPECT_EQ(state.get_current_page().toStdString(), "appearance");

    // The arrows: a slider by one step, a choice group by one option.
    ASSERT_NE(control_in("idle_height_slider", "slider_area"), nullptr);
    // Jumps straight to the slider instead of tabbing there. The Tab reason makes the focus arrive
    // as it would from the keyboard.
    control_in("idle_height_slider", "slider_area")->forceActiveFocus(Qt::TabFocusReason);
    // Starting from 38, the three keys give 39, 40 and 39. The final value shows the way back, and
    // "idle-height=40" in the raised list shows the highest point.
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Left);
    EXPECT_EQ(state.get_idle_height(), 39);
    ASSERT_NE(control_in("option_transparent", "option_area"), nullptr);
    control_in("option_transparent", "option_area")->forceActiveFocus(Qt::TabFocusReason);
    key(Qt::Key_Right);
    EXPECT_EQ(state.get_appearance_mode().toStdString(), "solid");
    EXPECT_EQ(focused().toStdString(), "Solid Color");
    // The group has two options, so a second Right from Solid Color comes back to the transparent
    // one.
    key(Qt::Key_Right);
    EXPECT_EQ(state.get_appearance_mode().toStdString(), "transparent") << "round the end";
    EXPECT_TRUE(raised.contains("tab-drop=false"));
    EXPECT_TRUE(raised.contains("idle-height=40"));
    EXPECT_TRUE(raised.contains("appearance-mode=solid"));
}

// The arrow keys on an option pick its neighbour in the group, round the
// end, and take the focus there, in every choice group.
TEST_F(SettingsReader, ArrowsPickTheNeighbourInEveryChoiceGroup) {
    // Here raised is the exact "key=value" text expected from a single key press, and focused is
    // the reader's name of the option that should then hold the focus.
    const struct {
        const char* page;
        const char* option;
        const char* area;
        Qt::Key key;
        const char* raised;
        const char* focused;
    } cases[] = {
        {"shelf", "provider_localsend", "provider_area", Qt::Key_Right, "drop-default-provider=quickshare",
         "Quick Share"},
        {"shelf", "provider_localsend", "provider_area", Qt::Key_Left, "drop-default-provider=kdeconnect",
         "KDE Connect"},
        {"intelligence", "mode_bolt", "mode_area", Qt::Key_Down, "intelligence-always-on-charging-mode=pct",
         "% Percent"},
        {"widgets", "size_chip_M", "size_chip_area", Qt::Key_Up, "widgets-size-select=S", "Size S"},
    };
    for (const auto& c : cases) {
        state.set_current_page(c.page);
        QmlFixture::process(20);
        QQuickItem* area = control_in(c.option, c.area);
        ASSERT_NE(area, nullptr) << c.option;
        // The neighbour is counted from the focused option, not from the one picked before. The
        // second case shows it: the first picked quickshare, whose left neighbour is localsend,
        // yet Left has to give kdeconnect because the focus is put back on localsend.
        area->forceActiveFocus(Qt::TabFocusReason);
        // Cleared after the page change and the focus move, so the comparison sees just what the
        // key raised, with nothing left from earlier cases.
        raised.clear();
        key(c.key);
        EXPECT_EQ(raised.join(",").toStdString(), c.raised) << c.option;
        EXPECT_EQ(focused().toStdString(), c.focused) << c.option;
    }
}

// A control that goes away with the keyboard on it hands the keyboard on:
// a page opened by a control of the last page or by a search result gets it
// at its first control, a shortcut's Clear leaves it at the key box.
TEST_F(SettingsReader, TheFocusIsNeverDropped) {
    state.set_shortcut_toggle_lumox("Alt+Space");
    // Plays the application's part: pressing Clear just raises the callback, and emptying the
    // shortcut here is what makes the Clear control go away while it holds the focus.
    state.on_clear_shortcut([this](const QString& id) {
        if (id == "toggle_lumox") state.set_shortcut_toggle_lumox("");
    });
    // A case with a search presses the result, one with a holder takes the control inside that
    // row, and one without a holder looks the control up in the whole window.
    const struct {
        const char* page;
        const char* search;   // a search whose first result is pressed; else the control below
        const char* holder;
        const char* control;
        const char* page_after;
        const char* focused;
    } cases[] = {
        {"appearance", nullptr, "clock_engine_button", "clock_engine_area", "clock_panel", "Back to Appearance"},
        {"clock_panel", nullptr, nullptr, "clock_back_area", "appearance", "Auto hide/show"},
        {"shortcuts", nullptr, "shortcut_row_toggle_lumox", "shortcut_clear_area", "shortcuts",
         "Toggle Lumox: None"},
        {"system", "Sounds", nullptr, nullptr, "sounds", "Enable Lumox Sounds"},
    };
    for (const auto& c : cases) {
        state.set_current_page(c.page);
        QmlFixture::process(20);
        QQuickItem* control = nullptr;
        if (c.search) {
            state.set_search_text(c.search);
            // This fixture's search callback only records, so the results are set by hand. A
            // single result keeps result_area unique, as one() expects.
            state.set_search_results({QVariantMap{{"title", c.search}, {"section", "Appearance"},
                                                 {"description", "Sounds"}, {"page", c.page_after}}});
            QmlFixture::process(20);
            control = one("result_area");
        } else {
            control = c.holder ? control_in(c.holder, c.control) : one(c.control);
        }
        ASSERT_NE(control, nullptr) << c.page;
        control->forceActiveFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        QmlFixture::process(20);
        EXPECT_EQ(state.get_current_page().toStdString(), c.page_after) << c.page;
        EXPECT_EQ(focused().toStdString(), c.focused) << c.page;
    }
}

// What changes without the focus moving reaches a reader as a notification
// that shows with the news as its name.
TEST_F(SettingsReader, ChangesAreAnnouncedAsNotifications) {
    state.set_widgets_enabled(true);
    state.set_widgets_clock_enabled(true);
    state.set_widgets_clock_count(1);
    // The cases share one window and run in order. The fourth depends on the third, which starts
    // the recording that the fourth ends.
    const struct {
        const char* page;
        std::function<void()> change;
        const char* holder;  // the row holding the announcer, when each row has one
        const char* announcer;
        const char* said;
    } cases[] = {
        {"calendar", [&] { state.set_calendar_source_status("ICS refresh failed: timed out"); }, nullptr,
         "calendar_source_announcer", "ICS refresh failed: timed out"},
        {"calendar", [&] { state.set_calendar_status("OAuth sign-in failed"); }, nullptr, "calendar_status_announcer",
         "OAuth sign-in failed"},
        {"shortcuts", [&] { state.set_recording_shortcut("toggle_lumox"); }, "shortcut_row_toggle_lumox",
         "shortcut_announcer", "Press keys..."},
        {"shortcuts",
         [&] {
             // The recording ends first, because the row says "Press keys..." while it lasts. The
             // new shortcut can then be the text announced.
             state.set_recording_shortcut("");
             state.set_shortcut_toggle_lumox("Ctrl+Alt+K");
         },
         "shortcut_row_toggle_lumox", "shortcut_announcer", "Toggle Lumox: Ctrl+Alt+K"},
        {"widgets", [&] { QTest::mouseClick(qml.window(), Qt::LeftButton, {}, lumox::test::centre_of(one("add_card_area"))); },
         nullptr, "widget_added_announcer", "Clock widget 2 added"},
        {"system",
         [&] {
             state.set_search_text("so");
             state.set_search_results({QVariantMap{{"title", "Sounds"}, {"section", "Sounds"},
                                                   {"description", "Sounds"}, {"page", "sounds"}}});
         },
         nullptr, "search_count_announcer", "Found 1 matching setting(s)"},
    };
    for (const auto& c : cases) {
        // The page is up before the change is made, so the announcer has to react to the change
        // and not merely show what it was created with.
        if (state.get_current_page() != c.page) state.set_current_page(c.page);
        QmlFixture::process(20);
        c.change();
        QmlFixture::process(20);
        // Looked up after the change, since one() finds visible items and a notification shows
        // only once it has something to say.
        QQuickItem* item = c.holder ? control_in(c.holder, c.announcer) : one(c.announcer);
        ASSERT_NE(item, nullptr) << c.announcer;
        QAccessibleInterface* node = reader(item);
        ASSERT_NE(node, nullptr) << c.announcer;
        EXPECT_EQ(node->role(), QAccessible::Notification) << c.announcer;
        EXPECT_EQ(node->text(QAccessible::Name).toStdString(), c.said) << c.announcer;
        EXPECT_FALSE(node->state().invisible) << c.said;
    }
}

// Escape empties the search (the page comes back), as an edit does.
TEST_F(SettingsReader, EscapeEmptiesTheSearch) {
    QTest::mouseClick(qml.window(), Qt::LeftButton, {}, lumox::test::centre_of(one("search_input")));
    QTest::keyClick(qml.window(), 'o');
    QTest::keyClick(qml.window(), 'p');
    QmlFixture::process(20);
    EXPECT_EQ(qml.visible_named("page_title").size(), 0);
    key(Qt::Key_Escape);
    EXPECT_EQ(state.get_search_text(), "");
    EXPECT_EQ(one("search_input")->property("text").toString(), "");
    EXPECT_EQ(qml.visible_named("page_title").size(), 1);
    EXPECT_EQ(raised.back(), "search ");
    // The three entries are "search o", "search op" and "search ". A second Escape on an empty
    // field must not raise an empty search again.
    key(Qt::Key_Escape);  // nothing left to close: nothing happens
    EXPECT_EQ(raised.size(), 3);
}

}  // namespace
