// The Keyboard Shortcuts page in the settings window: its thirteen rows in
// three cards, what each key box shows in each state, the row geometry, and
// the callbacks its boxes and buttons raise.
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include "support/qml_fixture.h"
#include "ui/settings_window.h"

using lumox::test::QmlFixture;
using lumox::test::visible_items_named;
using lumox::ui::SettingsWindow;

namespace {

const char* const kRowIds[] = {"toggle_lumox", "toggle_freeze", "tab_home",    "tab_media",    "tab_clock",
                               "tab_drop",     "tab_stats",     "media_play",  "media_next",   "media_prev",
                               "open_settings", "restart_lumox", "quit_lumox"};

class ShortcutsPage : public ::testing::Test {
protected:
    ShortcutsPage() : qml(lumox::test::kSettingsWindowUrl, &state) {
        state.set_shortcut_toggle_lumox(QStringLiteral("Alt+Space"));
        state.on_record_shortcut([this](const QString& id) { raised.push_back("record " + id); });
        state.on_clear_shortcut([this](const QString& id) { raised.push_back("clear " + id); });
        state.set_opened(true);  // what the openers do before showing
        qml.window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(qml.window()));
        state.set_current_page(QStringLiteral("shortcuts"));
        QmlFixture::process(50);
    }

    // Every visible item named `name` below `from` (the window when null).
    QList<QQuickItem*> all(const QString& name, QQuickItem* from = nullptr) const {
        return visible_items_named(from ? from : qml.window()->contentItem(), name);
    }
    QQuickItem* row(const char* id) const {
        const auto found = all(QStringLiteral("shortcut_row_") + QString::fromLatin1(id));
        EXPECT_EQ(found.size(), 1) << id;
        return found.isEmpty() ? nullptr : found[0];
    }
    QQuickItem* in(QQuickItem* r, const char* name) const {
        const auto found = all(QString::fromLatin1(name), r);
        return found.isEmpty() ? nullptr : found[0];
    }
    QString label(const char* id) const { return in(row(id), "shortcut_key_label")->property("text").toString(); }
    QColor label_color(const char* id) const {
        return in(row(id), "shortcut_key_label")->property("color").value<QColor>();
    }
    void click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(qml.window(), Qt::LeftButton, {}, at);
        QmlFixture::process(20);
    }

    SettingsWindow state;
    QmlFixture qml;
    QStringList raised;
};

TEST_F(ShortcutsPage, ThirteenRowsInThreeCardsShowTheirTexts) {
    for (const char* id : kRowIds) ASSERT_NE(row(id), nullptr) << id;
    for (const char* absent : {"tab_calendar", "tab_capture", "quick_screenshot", "quick_record_toggle"})
        EXPECT_TRUE(all(QStringLiteral("shortcut_row_") + absent).isEmpty()) << absent;
    QStringList cards;
    for (QQuickItem* t : all(QStringLiteral("card_title"))) cards << t->property("text").toString();
    EXPECT_EQ(cards, (QStringList{"Navigation", "Playback", "System"}));

    // The defaults: only Toggle Lumox has a text (and a Clear button).
    EXPECT_EQ(label("toggle_lumox"), "Alt+Space");
    EXPECT_EQ(label_color("toggle_lumox"), QColor("#FFFFFF"));
    EXPECT_NE(in(row("toggle_lumox"), "shortcut_clear"), nullptr);
    for (const char* id : kRowIds) {
        if (std::string_view(id) == "toggle_lumox") continue;
        EXPECT_EQ(label(id), "None") << id;
        EXPECT_EQ(label_color(id), QColor(0xFF, 0xFF, 0xFF, 0x4C)) << id;
        EXPECT_EQ(in(row(id), "shortcut_clear"), nullptr) << id;
    }
    EXPECT_EQ(in(row("tab_home"), "shortcut_title")->property("text").toString(), "Open Home");
    EXPECT_EQ(in(row("tab_home"), "shortcut_description")->property("text").toString(),
              "Jump to the Home dashboard.");

    // A text set while the page is open shows at once; a blank one is shown
    // as it is.
    state.set_shortcut_media_next(QStringLiteral("Control+Alt+Shift+Win+BracketRight"));
    state.set_shortcut_quit_lumox(QStringLiteral("  "));
    QmlFixture::process(20);
    EXPECT_EQ(label("media_next"), "Control+Alt+Shift+Win+BracketRight");
    EXPECT_EQ(label("quit_lumox"), "  ");
}

// Rows are 72 high at the page's width; the 140 x 30 key box stands 14 below
// the row's top with its controls ending 30 from the right; the Clear button
// pushes it 56 to the left.
TEST_F(ShortcutsPage, RowGeometry) {
    QQuickItem* set = row("toggle_lumox");
    QQuickItem* empty = row("tab_home");
    ASSERT_TRUE(set && empty);
    EXPECT_EQ(set->height(), 72);
    EXPECT_EQ(set->width(), empty->width());
    QQuickItem* box = in(empty, "shortcut_key_box");
    EXPECT_EQ(box->width(), 140);
    EXPECT_EQ(box->height(), 30);
    const QPointF at = box->mapToItem(empty, QPointF(0, 0));
    EXPECT_EQ(at.y(), 14);
    EXPECT_EQ(at.x(), empty->width() - 30 - 140);
    QQuickItem* set_box = in(set, "shortcut_key_box");
    EXPECT_EQ(set_box->mapToItem(set, QPointF(0, 0)).x(), set->width() - 30 - 196);
    QQuickItem* clear = in(set, "shortcut_clear");
    EXPECT_EQ(clear->width(), 48);
    EXPECT_EQ(clear->mapToItem(set, QPointF(0, 0)).x() + 48, set->width() - 30);

    // A label wider than the box stays centred on it.
    state.set_shortcut_tab_home(QStringLiteral("Control+Alt+Shift+Win+BracketRight"));
    QmlFixture::process(20);
    QQuickItem* wide = in(row("tab_home"), "shortcut_key_label");
    EXPECT_GT(wide->width(), 140);
    EXPECT_NEAR(wide->x() + wide->width() / 2, 70, 0.5);
}

TEST_F(ShortcutsPage, ClicksRaiseRecordAndClearAndTheRecordingShows) {
    click(in(row("tab_media"), "shortcut_key_box"));
    click(in(row("toggle_lumox"), "shortcut_clear"));
    EXPECT_EQ(raised, (QStringList{"record tab_media", "clear toggle_lumox"}));

    state.set_recording_shortcut(QStringLiteral("toggle_lumox"));
    QmlFixture::process(20);
    EXPECT_EQ(label("toggle_lumox"), "Press keys...");
    EXPECT_EQ(label_color("toggle_lumox"), QColor("#00E5FF"));
    EXPECT_NE(in(row("toggle_lumox"), "shortcut_clear"), nullptr) << "Clear stays while recording";
    EXPECT_EQ(label("tab_media"), "None");
    // Cleared while recording: still the prompt, the Clear button goes.
    state.set_shortcut_toggle_lumox(QString());
    QmlFixture::process(20);
    EXPECT_EQ(label("toggle_lumox"), "Press keys...");
    EXPECT_EQ(in(row("toggle_lumox"), "shortcut_clear"), nullptr);
    // The recording moves: the first row shows its text again.
    state.set_recording_shortcut(QStringLiteral("tab_media"));
    QmlFixture::process(20);
    EXPECT_EQ(label("toggle_lumox"), "None");
    EXPECT_EQ(label("tab_media"), "Press keys...");
}

}  // namespace
