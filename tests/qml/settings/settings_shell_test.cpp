// The settings window's shell: sidebar, page host, search field and
// results, and the Tab Visibility page, driven by pointer and keys.
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "core/settings_search.h"
#include "support/qml_fixture.h"
#include "ui/settings_window.h"

using lumox::test::QmlFixture;
using lumox::ui::SettingsWindow;

namespace {

// Here the real settings search runs behind the window, so typing gives real results. The two
// lists record the queries and the switch changes in order.
class SettingsShell : public ::testing::Test {
protected:
    SettingsShell() : qml(lumox::test::kSettingsWindowUrl, &state) {
        // The callback reaches the window through a QPointer, which turns null by itself when the
        // window is destroyed, so the search is never handed a dangling pointer.
        QPointer<SettingsWindow> weak(&state);
        state.on_search_settings([this, weak](const QString& query) {
            // Recorded before the search runs, so the list holds the query whatever the search
            // does with it.
            queries.push_back(query);
            lumox::core::on_search_settings(weak.data(), query);
        });
        state.on_bool_setting_changed([this](const QString& key, bool value) {
            bools.push_back(key + (value ? "=true" : "=false"));
        });
        state.set_opened(true);  // what the openers do before showing
        qml.window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(qml.window()));
    }

    // Every visible item named `name` in the window's item tree (loaded
    // pages and repeated rows are not QObject children of their holders).
    QList<QQuickItem*> all(const QString& name) const { return qml.visible_named(name); }
    QQuickItem* one(const QString& name) const {
        const auto found = all(name);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.isEmpty() ? nullptr : found[0];
    }
    // The title of the page shown, empty when none.
    QString page_title() const {
        // With exactly one title this gives its text, otherwise the number of titles. A test for
        // no page therefore compares with "0", and two pages shown together would give "2" and
        // fail any comparison with a title.
        const auto titles = all(QStringLiteral("page_title"));
        return titles.size() == 1 ? titles[0]->property("text").toString() : QString::number(titles.size());
    }
    // Clicks the point where the item's centre lies in the window, so the item has to be inside
    // the window and not covered. On null the ASSERT leaves this helper alone; the calling test
    // carries on with a failure recorded.
    void click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(qml.window(), Qt::LeftButton, {}, at);
        QmlFixture::process(20);
    }

    // Types text key by key into the focused item.
    void type(const char* text) {
        // One key event for each character, so a text of three letters edits the field, and raises
        // the search, three times.
        for (const char* c = text; *c; ++c) QTest::keyClick(qml.window(), *c);
        QmlFixture::process(20);
    }

    SettingsWindow state;
    QmlFixture qml;
    QStringList queries;
    QStringList bools;
};

TEST_F(SettingsShell, EverySidebarEntryShowsItsPageAndOnlyThatPage) {
    EXPECT_EQ(page_title(), "Appearance") << "the first page built";
    // Appearance is the page shown at the start, so it comes last: by then another page is up and
    // its entry really has to switch back.
    const struct {
        const char* page;
        const char* title;
    } entries[] = {{"tabs", "Tab Visibility"},       {"sounds", "Sounds"},
                   {"media", "Media Player"},        {"calendar", "Live Calendar"},
                   {"shelf", "File Drop"},           {"widgets", "Widget Studio"},
                   {"shortcuts", "Keyboard Shortcuts"}, {"intelligence", "Intelligence & Alerts"},
                   {"system", "About"},              {"appearance", "Appearance"}};
    for (const auto& e : entries) {
        click(one(QStringLiteral("sidebar_entry_") + e.page));
        // The id shows that the click arrived, the title that the page host followed it, and the
        // active flag that the sidebar did.
        EXPECT_EQ(state.get_current_page(), e.page);
        EXPECT_EQ(page_title(), e.title) << e.page;
        EXPECT_TRUE(one(QStringLiteral("sidebar_entry_") + e.page)->property("active").toBool());
    }
    // Pages without an entry, and an id without a page.
    state.set_current_page("clock_panel");
    QmlFixture::process(20);
    EXPECT_EQ(page_title(), "Clock Engine Settings");
    EXPECT_FALSE(one("sidebar_entry_appearance")->property("active").toBool()) << "no entry is highlighted";
    // Set directly, since these ids have no sidebar entry to click.
    state.set_current_page("capture");
    QmlFixture::process(20);
    EXPECT_EQ(page_title(), "Capture Studio");
    state.set_current_page("layout");
    QmlFixture::process(20);
    EXPECT_EQ(page_title(), "0") << "an id without a page shows nothing";
}

// The line about settings.json stands over the page area while it has a
// text, pushes the area down by its height, and wraps rather than cuts.
TEST_F(SettingsShell, TheFileLineStandsOverThePageAreaWhileItHasText) {
    QQuickItem* area = one("page_area");
    ASSERT_NE(area, nullptr);
    // Remembered without the line, so the later checks can show that the area gives up exactly the
    // line's height and gets all of it back.
    const qreal full = area->height();
    EXPECT_TRUE(all("settings_file_status").isEmpty());
    EXPECT_EQ(area->y(), 0);

    const QString said = QStringLiteral("Changes are not saved: /c/LumoxVedudo/settings.json cannot be written "
                                        "(No space left on device).");
    state.set_settings_file_status(said);
    QmlFixture::process(20);
    QQuickItem* line = one("settings_file_status");
    ASSERT_NE(line, nullptr);
    QQuickItem* text = one("settings_file_status_text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), said);
    EXPECT_GT(line->height(), 0);
    EXPECT_EQ(area->y(), line->height());
    EXPECT_EQ(area->y() + area->height(), full) << "the page area ends where it did";
    // The sidebar takes the first 240 px of the window, so the page area and the line above it
    // both start there.
    EXPECT_EQ(line->x(), 240) << "over the page area, not the sidebar";

    const qreal one_line = line->height();
    state.set_settings_file_status(said.repeated(6));
    QmlFixture::process(20);
    EXPECT_GT(line->height(), one_line) << "a long text wraps onto more lines";
    // Together with the greater height this shows wrapping: the laid-out text stays within the
    // item's width and does not run on past its edge.
    EXPECT_LE(text->property("contentWidth").toReal(), text->width());

    state.set_settings_file_status(QString());
    QmlFixture::process(20);
    EXPECT_TRUE(all("settings_file_status").isEmpty());
    EXPECT_EQ(area->y(), 0);
    EXPECT_EQ(area->height(), full);
}

// Works without the fixture, whose constructor already sets opened and would build the content
// before the first check.
TEST(SettingsContent, NothingIsBuiltBeforeTheFirstOpening) {
    SettingsWindow state;
    QmlFixture qml(lumox::test::kSettingsWindowUrl, &state);
    qml.window()->show();  // the start-up realisation
    QmlFixture::process(20);
    EXPECT_EQ(qml.window()->contentItem()->findChild<QQuickItem*>("sidebar"), nullptr);
    EXPECT_FALSE(qml.find("settings_content")->property("item").value<QObject*>());
    // Setting opened is what builds the content. Showing the window, as done above, must leave the
    // loader empty.
    state.set_opened(true);
    QmlFixture::process(20);
    EXPECT_TRUE(qml.find("settings_content")->property("item").value<QObject*>());
}

TEST_F(SettingsShell, TypingSearchesAndAResultOpensItsPage) {
    QQuickItem* input = one("search_input");
    ASSERT_NE(input, nullptr);
    click(input);
    type("opa");
    QmlFixture::process(20);
    EXPECT_EQ(queries, (QStringList{"o", "op", "opa"}));
    EXPECT_EQ(state.get_search_text(), "opa");
    EXPECT_TRUE(all("search_placeholder").isEmpty());
    EXPECT_EQ(page_title(), "0") << "the results replace the page";
    // The count comes from the real search, so a change to the searchable settings that touches
    // "opa" changes this number and the size checked below.
    EXPECT_EQ(one("search_count")->property("text").toString(), "Found 2 matching setting(s)");

    // A click on the first result opens its page and empties the field
    // without a further search.
    const auto titles = all(QStringLiteral("result_title"));
    ASSERT_EQ(titles.size(), 2);
    // Moves the page away while the results cover it, so that arriving at Appearance is a real
    // change and not the page that was there before.
    state.set_current_page("system");
    click(titles[0]);
    EXPECT_EQ(state.get_current_page(), "appearance");
    EXPECT_EQ(state.get_search_text(), "");
    // Still the three queries from typing: emptying the field from the code must not raise a
    // search, unlike deleting the text by hand.
    EXPECT_EQ(queries.size(), 3);
    EXPECT_EQ(page_title(), "Appearance");
    EXPECT_EQ(all("search_placeholder").size(), 1);
    EXPECT_EQ(input->property("text").toString(), "");
}

// The Widget Studio is wider than the page area of a 1000 px window; after a
// sideways scroll of it the results still start at the area's left edge,
// and the page, when the field is emptied, at its own.
TEST_F(SettingsShell, ResultsStartAtTheLeftEdgeAfterASidewaysScroll) {
    qml.window()->resize(1000, 700);
    state.set_current_page("widgets");
    QmlFixture::process(20);
    // The scroll view's contentItem is the Flickable that holds the scroll position, and the page
    // and the results share it. A position left over from one would shift the other.
    auto* flick = one("page_area")->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(flick, nullptr);
    // The furthest the content can be scrolled: its full width less the part in view.
    const double end = flick->property("contentWidth").toDouble() - flick->width();
    // If the studio fitted into the area there would be nothing to scroll, and the checks below
    // would pass without testing anything.
    ASSERT_GT(end, 50) << "the studio needs more than the area";
    flick->setProperty("contentX", end);
    QmlFixture::process(20);
    // Unscrolled, the title stands 28 px inside the area, at 240 + 28. Scrolled to the end it
    // moves left by that distance, which proves the scroll took effect.
    ASSERT_NEAR(one("page_title")->mapToScene(QPointF(0, 0)).x(), 240 + 28 - end, 1);

    click(one("search_input"));
    type("op");
    EXPECT_EQ(page_title(), "0") << "the results replace the page";
    EXPECT_DOUBLE_EQ(one("search_count")->mapToScene(QPointF(0, 0)).x(), 240 + 28);
    EXPECT_DOUBLE_EQ(flick->property("contentX").toDouble(), 0);
    // Two Backspaces remove "op". The page then returns at its left edge and not at the earlier
    // scroll position.
    QTest::keyClick(qml.window(), Qt::Key_Backspace);
    QTest::keyClick(qml.window(), Qt::Key_Backspace);
    QmlFixture::process(20);
    EXPECT_EQ(page_title(), "Widget Studio");
    EXPECT_DOUBLE_EQ(one("page_title")->mapToScene(QPointF(0, 0)).x(), 240 + 28);
}

TEST_F(SettingsShell, NoMatchShowsTheHintAndLayoutResultsOpenAppearance) {
    click(one("search_input"));
    type("zzz");
    QmlFixture::process(20);
    EXPECT_EQ(one("search_count")->property("text").toString(), "Found 0 matching setting(s)");
    // Each Backspace is an edit with its own query, "zz", "z" and then the empty one, which brings
    // the page back.
    for (int i = 0; i < 3; ++i) QTest::keyClick(qml.window(), Qt::Key_Backspace);
    QmlFixture::process(20);
    EXPECT_EQ(queries.back(), "") << "deleting the last character searches for nothing";
    EXPECT_EQ(page_title(), "Appearance");

    // The field still has the focus from the click above, so the typing goes straight into it.
    type("idle width");
    QmlFixture::process(20);
    const auto titles = all(QStringLiteral("result_title"));
    ASSERT_EQ(titles.size(), 1);
    // Leaves Appearance first, so that the result has to bring it back.
    state.set_current_page("tabs");
    click(titles[0]);
    EXPECT_EQ(state.get_current_page(), "appearance") << "the layout group lives on Appearance";
}

TEST_F(SettingsShell, TabVisibilitySwitchesWriteTheirFlagAndSendTheirKey) {
    // Clicks go to window positions, so a row below the bottom edge would not be hit.
    qml.window()->resize(1000, 1200);  // all nine rows in view
    state.set_current_page("tabs");
    QmlFixture::process(20);
    const char* keys[] = {"tab-home", "tab-media", "tab-calendar", "tab-clock", "tab-drop",
                          "tab-stats", "tab-caffeine", "tab-settings", "tab-battery"};
    for (const char* key : keys) {
        QQuickItem* row = one(QStringLiteral("tab_row_") + key);
        ASSERT_NE(row, nullptr) << key;
        click(row->findChild<QQuickItem*>("toggle_area"));
    }
    QStringList expected;
    for (const char* key : keys) expected << QString(key) + "=false";
    // All nine switches start on, so one click on each gives false. Comparing the whole list also
    // shows that no click changed a second switch or raised twice.
    EXPECT_EQ(bools, expected);
    EXPECT_FALSE(state.get_tab_drop_enabled());
    EXPECT_FALSE(state.get_tab_battery_enabled());
    // A second click on the same row turns it on again, so the switch follows its current state
    // and does not just send false.
    click(one("tab_row_tab-drop")->findChild<QQuickItem*>("toggle_area"));
    EXPECT_EQ(bools.back(), "tab-drop=true");
    EXPECT_TRUE(state.get_tab_drop_enabled());
}

TEST_F(SettingsShell, TheUpdateButtonReadsTheUpdateState) {
    // An available update wins over the status text, as the last case shows. Without one, the two
    // known texts have labels of their own, and anything else, such as a failed connection, offers
    // the check again.
    const struct {
        bool available;
        const char* status;
        const char* label;
    } cases[] = {{false, "", "Check for updates"},         {false, "Checking...", "Checking..."},
                 {false, "Up to date!", "Up to date"},      {false, "Connection failed", "Check for updates"},
                 {true, "Checking...", "Download update"}};
    for (const auto& c : cases) {
        state.set_update_available(c.available);
        state.set_update_status(c.status);
        // Read straight after the setters with no event processing between, since a binding is
        // evaluated again as soon as the property it reads signals a change.
        EXPECT_EQ(one("update_label")->property("text").toString(), c.label) << c.status;
    }
    int checks = 0;
    state.on_check_for_updates([&] { ++checks; });
    // The last case left an update available, so the button reads "Download update" here, and the
    // click still has to raise the same callback, once.
    click(one("update_button"));
    EXPECT_EQ(checks, 1);
}

}  // namespace
