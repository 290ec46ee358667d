// The shelf tab: the drop prompt, the header and the strip of file cards,
// the share zone's status line and drag lights, and the item menu, driven
// with real mouse events on the island window.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <vector>

#include "panels_fixture.h"
#include "ui/island_rows.h"

namespace {

using lumox::test::PanelsFixture;

// Walks the visual tree depth first through childItems and appends matches to out without clearing
// it, so the caller passes an empty vector. isVisible() is the effective state: an item under a
// hidden parent reports false and is left out, but an item merely scrolled out of view still
// counts.
void collect(QQuickItem* from, const QString& name, std::vector<QQuickItem*>& out) {
    if (!from) return;
    if (from->objectName() == name && from->isVisible()) out.push_back(from);
    for (QQuickItem* child : from->childItems()) collect(child, name, out);
}

lumox::ui::ShelfRow row(const char* name, bool image = false, bool video = false) {
    lumox::ui::ShelfRow r;
    r.path = QStringLiteral("/home/me/") + name;
    r.id = "file://" + r.path;
    r.name = name;
    r.size_text = "12.0 KB";
    r.is_image = image;
    r.is_video = video;
    return r;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own window and
// state and with an empty log of raised actions.
class ShelfPanel : public ::testing::Test {
protected:
    ShelfPanel() {
        f.state().set_active_tab("drop");
        w()->show();
        // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w()));
        // Each handler only notes its call and changes no rows. A "remove" therefore leaves the
        // card in place, and the tests can go on using the items they have already looked up.
        f.state().on_shelf_clear([this] { raised << "clear"; });
        f.state().on_shelf_open_file([this](const QString& p) { raised << "open " + p; });
        f.state().on_shelf_copy_path([this](const QString& p) { raised << "copy " + p; });
        f.state().on_shelf_reveal([this](const QString& p) { raised << "reveal " + p; });
        f.state().on_shelf_remove_item([this](const QString& id) { raised << "remove " + id; });
        f.state().on_share_provider_cycle([this] { raised << "cycle"; });
        f.settle(700);
    }
    QQuickWindow* w() { return f.qml().window(); }
    // Replaces the whole shelf and waits, so that the items looked up afterwards belong to the new
    // list. Item pointers taken before the call may be gone after it, unless the card was kept.
    void set_rows(const std::vector<lumox::ui::ShelfRow>& rows) {
        f.state().set_shelf_items(lumox::ui::to_model(rows));
        f.settle();
    }
    // The visible items of that name in reading order (left to right, then
    // top to bottom), whatever their order among their siblings.
    std::vector<QQuickItem*> all(const char* name) {
        std::vector<QQuickItem*> out;
        collect(w()->contentItem(), QString::fromLatin1(name), out);
        std::stable_sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) {
            // Scene coordinates make items under different parents comparable, such as the buttons
            // of neighbouring cards. The result can then be indexed by card: [1] is the second
            // card's button. y decides only when two x values are equal.
            const QPointF pa = a->mapToScene({}), pb = b->mapToScene({});
            return pa.x() != pb.x() ? pa.x() < pb.x() : pa.y() < pb.y();
        });
        return out;
    }
    QString text(const char* name) {
        QQuickItem* item = f.item(name);
        // A missing item yields a marker with its name in it, so the failed comparison says which
        // item was absent and the test does not dereference null.
        return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }
    // The point is in the item's own coordinates and is mapped to the scene and rounded to whole
    // pixels for the window event. The ASSERT returns from this helper only; the calling test
    // carries on with a failure recorded. The closing settle lets the effects of the press show
    // before the caller checks them.
    void press(QQuickItem* item, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        ASSERT_NE(item, nullptr);
        const QPoint p = item->mapToScene(at).toPoint();
        if (button == Qt::LeftButton) {
            QTest::mouseClick(w(), button, {}, p);
        } else {
            QTest::mousePress(w(), button, {}, p);
            QTest::mouseRelease(w(), button, {}, p);
        }
        f.settle();
    }
    // The item must not be null, since its size is read here before press() gets to look at it.
    void click_centre(QQuickItem* item) { press(item, QPointF(item->width() / 2, item->height() / 2)); }
    QPointF panel_origin() { return f.item("shelf_frame")->mapToItem(f.host(), QPointF(0, 0)); }

    PanelsFixture f;
    // The actions in the order they were raised, as a verb and its path or id. The tests mostly
    // compare the whole list, so an extra or doubled action fails as well as a missing one.
    QStringList raised;
};

TEST_F(ShelfPanel, EmptyShelfShowsThePromptAndItsRightPressOpensClearShelf) {
    EXPECT_EQ(text("shelf_drop_prompt"), "Drop files here");
    EXPECT_EQ(f.item("shelf_header"), nullptr);
    EXPECT_EQ(f.item("shelf_list"), nullptr);
    EXPECT_EQ(f.item("shelf_list_area")->y(), 8);
    // The area ends at 8 + 162 = 170. With files on the shelf it starts at 30 and is 140 high, so
    // the header takes its room from the top and the lower edge stays at 170.
    EXPECT_EQ(f.item("shelf_list_area")->height(), 162);

    // A right press at (40, 50) in the content area asks for (216, 74).
    press(f.item("shelf_content_touch_area"), QPointF(40, 50), Qt::RightButton);
    EXPECT_TRUE(f.state().get_shelf_item_menu_open());
    EXPECT_EQ(f.state().get_menu_x(), 216);
    EXPECT_EQ(f.state().get_menu_y(), 74);
    // An index of -1 means that no card was pressed. The menu then offers the clear row in place
    // of the four file rows, which is why it is 38 high here and 132 on a card.
    EXPECT_EQ(f.state().get_shelf_menu_index(), -1);
    QQuickItem* panel = f.item("shelf_item_menu_panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->x(), 216);
    EXPECT_EQ(panel->y(), 74);
    EXPECT_EQ(panel->height(), 38);
    EXPECT_EQ(all("shelf_menu_open").size(), 0u);
    click_centre(f.item("shelf_menu_clear"));
    EXPECT_FALSE(f.state().get_shelf_item_menu_open());
    EXPECT_EQ(f.item("shelf_item_menu_panel"), nullptr) << "closed before the action ran";
    EXPECT_EQ(raised, QStringList{"clear"});
}

TEST_F(ShelfPanel, FilesShowTheHeaderAndAStripOfCards) {
    set_rows({row("photo.png", true), row("clip.mp4", false, true), row("notes.txt")});
    EXPECT_EQ(text("shelf_header_title"), "Shelf (3)");
    EXPECT_EQ(f.item("shelf_drop_zone"), nullptr);
    EXPECT_EQ(f.item("shelf_list_area")->y(), 30);
    EXPECT_EQ(f.item("shelf_list_area")->height(), 140);
    const auto cards = all("shelf_card");
    ASSERT_EQ(cards.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const QPointF at = cards[i]->mapToItem(f.item("shelf_strip"), {});
        // Cards repeat every 148 after a margin of 8: 8, 156 and 304.
        EXPECT_EQ(at.x(), 8 + 148 * i) << i;
        EXPECT_EQ(at.y(), 8);
    }
    // 8 + 148 * 3 = 452, which fits the strip's width of 496.
    EXPECT_EQ(f.item("shelf_strip")->property("contentWidth").toDouble(), 452);
    // One icon per kind: picture, waveform, books.
    EXPECT_EQ(all("shelf_card_thumbnail").size(), 1u);
    EXPECT_EQ(all("shelf_card_video_glyph").size(), 1u);
    EXPECT_EQ(all("shelf_card_file_glyph").size(), 1u);
    EXPECT_EQ(all("shelf_card_backdrop_picture").size(), 1u);
    // Whatever the texts, the rows keep their places.
    EXPECT_EQ(f.item("shelf_card_open")->parentItem()->y(), 72);

    auto both = row("both.gif", true, true);
    auto long_name = row("a-very-long-file-name-that-does-not-fit-the-card.pdf");
    // Only the first row has a kind set, and it has both, so any waveform found below would have
    // to come from that card.
    set_rows({both, long_name, row("3"), row("4"), row("5")});
    EXPECT_EQ(all("shelf_card_video_glyph").size(), 0u) << "a picture wins over the waveform";
    // 8 + 148 * 5 = 748, more than the strip's 496, so this shelf scrolls. The fifth card starts
    // at 600, outside the view, and its name is still among the five found below because it is
    // built and visible in Qt's sense.
    EXPECT_EQ(f.item("shelf_strip")->property("contentWidth").toDouble(), 748);
    EXPECT_EQ(f.item("shelf_strip")->width(), 496);
    const auto names = all("shelf_card_name");
    ASSERT_EQ(names.size(), 5u);
    // The long name is cut short and stays within a height of 14, so it does not push the rows
    // below it down.
    EXPECT_TRUE(names[1]->property("truncated").toBool());
    EXPECT_LE(names[1]->height(), 14);
}

// A file added in front, a picture's kind read, a file removed beside it: the
// card in the keyboard focus is the same card after each, still focused (a
// new card would drop the focus and a reader's place).
TEST_F(ShelfPanel, TheFocusedCardStaysWhileTheListAroundItChanges) {
    auto picture = row("b.png", true);
    set_rows({picture, row("c.txt")});
    ASSERT_EQ(all("shelf_card_body").size(), 2u);
    // A QPointer turns null when its item is destroyed. That lets the loop below notice a rebuilt
    // card without touching a dead pointer.
    QPointer<QQuickItem> focused = all("shelf_card_body")[0];
    focused->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focused->hasActiveFocus());

    picture.has_thumbnail = true;
    picture.thumbnail = "file:///home/me/b.png";
    // Each list differs from the one before by a single change: a.txt added in front, the
    // thumbnail set on b.png, c.txt removed. b.png sits at index 1 in all three, though it was at
    // 0 when it took the focus.
    const std::vector<std::vector<lumox::ui::ShelfRow>> lists = {
        {row("a.txt"), row("b.png", true), row("c.txt")}, {row("a.txt"), picture, row("c.txt")},
        {row("a.txt"), picture}};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        set_rows(lists[i]);
        ASSERT_FALSE(focused.isNull()) << "list " << i << " rebuilt the focused card";
        EXPECT_TRUE(focused->hasActiveFocus()) << "list " << i;
        EXPECT_EQ(all("shelf_card_body").size(), lists[i].size()) << "list " << i;
        EXPECT_EQ(all("shelf_card_body")[1], focused.data()) << "list " << i;
    }
    EXPECT_EQ(all("shelf_card_thumbnail").size(), 1u) << "the picture arrived on the kept card";
}

// The card that holds `item`, or null.
QQuickItem* card_of(QQuickItem* item) {
    // The search starts with the item itself, and a null item gives null at once, so a window
    // without a focused item needs no check by the caller.
    for (; item; item = item->parentItem())
        if (item->objectName() == QLatin1String("shelf_card")) return item;
    return nullptr;
}

std::vector<lumox::ui::ShelfRow> files(int count, const char* prefix = "file") {
    std::vector<lumox::ui::ShelfRow> rows;
    // The number makes each path and id distinct. The temporary byte array lives until the end of
    // the whole expression, so the pointer stays valid while row() reads it.
    for (int i = 0; i < count; ++i) rows.push_back(row(QStringLiteral("%1 %2.txt").arg(prefix).arg(i).toUtf8().constData()));
    return rows;
}

// Only the cards in view are built, however long the shelf.
TEST_F(ShelfPanel, ALongShelfBuildsTheCardsInViewOnly) {
    set_rows(files(100));
    // Four cards start inside a view 496 wide, at 8, 156, 304 and 452, so four is the least that
    // fills it. The upper bound leaves room for two more built beyond the edge.
    EXPECT_LE(all("shelf_card").size(), 6u);
    EXPECT_GE(all("shelf_card").size(), 4u);
    EXPECT_EQ(text("shelf_header_title"), "Shelf (100)");
    // The content width still counts all 100 rows, 14808, although only a few cards exist.
    EXPECT_EQ(f.item("shelf_strip")->property("contentWidth").toDouble(), 8 + 148 * 100);
}

// Tab walks the cards in their order, each brought into view as it takes
// the keyboard, also after a file was added in front of them.
TEST_F(ShelfPanel, TabWalksTheCardsInOrderIntoView) {
    for (const bool added_in_front : {false, true}) {
        SCOPED_TRACE(added_in_front ? "after a file added in front" : "as first shown");
        auto rows = files(8);
        // Both rounds share one window, so this puts the list back to eight files before the
        // second round adds its ninth in front.
        set_rows(rows);
        if (added_in_front) {
            rows.insert(rows.begin(), row("new.txt"));
            set_rows(rows);
        }
        QQuickItem* strip = f.item("shelf_strip");
        // A Qt list view may move its content origin away from 0 when rows are inserted before the
        // view. Scrolling to originX brings the real first card into view, and so into existence,
        // for front() below.
        strip->setProperty("contentX", strip->property("originX"));
        f.settle();
        // The cards the keyboard meets from `start` on, one key press at a
        // time; going forward each is in view as it holds the keyboard.
        const auto walk = [&](QQuickItem* start, Qt::Key key, Qt::KeyboardModifiers modifiers) {
            start->forceActiveFocus(key == Qt::Key_Backtab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            f.settle();
            std::vector<int> met;
            // The walk normally ends when the focus leaves the cards. The limit of 80 presses
            // stops it if the focus circles among them for ever.
            for (int press = 0; press < 80; ++press) {
                QQuickItem* card = card_of(w()->activeFocusItem());
                if (!card) break;
                const int index = card->property("index").toInt();
                // A card may hold several tab stops in a row, so its index is noted once per
                // visit. Stops on cards 0, 0, 1, 1 give {0, 1}, while a return to an earlier card
                // would show up as an extra entry.
                if (met.empty() || met.back() != index) met.push_back(index);
                if (key == Qt::Key_Tab) {
                    // Mapped to the strip itself and not to its scrolled content, so 0 to the
                    // strip's width is exactly the part in view.
                    const QRectF in_strip = card->mapRectToItem(strip, QRectF(0, 0, card->width(), card->height()));
                    EXPECT_GE(in_strip.left(), 0) << "card " << index;
                    EXPECT_LE(in_strip.right(), strip->width()) << "card " << index;
                }
                QTest::keyClick(w(), key, modifiers);
                f.settle();
            }
            return met;
        };
        std::vector<int> expected(rows.size());
        for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i);
        // Comparing the full sequence catches a skipped, repeated or misplaced card: 0 to 7 in the
        // first round, 0 to 8 in the second.
        EXPECT_EQ(walk(all("shelf_card_body").front(), Qt::Key_Tab, Qt::NoModifier), expected);
        // And back with Shift+Tab, through the cards built again on the way.
        const std::vector<int> back = walk(all("shelf_card_body").back(), Qt::Key_Backtab, Qt::ShiftModifier);
        // The forward walk ended on the last card and left it in view, so back() was that card and
        // the return must meet the same indexes in reverse.
        EXPECT_EQ(back, std::vector<int>(expected.rbegin(), expected.rend()));
    }
}

TEST_F(ShelfPanel, CardButtonsPassPathsOrTheId) {
    set_rows({row("a.txt"), row("b.txt")});
    const auto opens = all("shelf_card_open"), copies = all("shelf_card_copy"), removes = all("shelf_card_remove"),
               closes = all("shelf_card_close");
    ASSERT_EQ(opens.size(), 2u);
    // Clicks alternate between the two cards, so a button wired to the wrong row would show in the
    // log. Open and copy pass the path; the two ways to remove a file both pass the id.
    click_centre(opens[1]);
    click_centre(copies[0]);
    click_centre(removes[1]);
    click_centre(closes[0]);
    press(all("shelf_card")[0], QPointF(60, 40));  // a left click elsewhere on the card: nothing
    EXPECT_EQ(raised, (QStringList{"open /home/me/b.txt", "copy /home/me/a.txt", "remove file:///home/me/b.txt",
                                   "remove file:///home/me/a.txt"}));
    // "Clear All" at the header's right end.
    click_centre(f.item("shelf_clear_all"));
    EXPECT_EQ(raised.back(), "clear");
}

// The card's buttons are buttons for assistive tools too, named by what they
// do; their press action does what a click does. A right press on one is the
// button's: no menu opens and nothing is raised. No QML warning while cards
// show.
TEST_F(ShelfPanel, CardButtonsAreNamedButtonsThatKeepTheirRightPress) {
    set_rows({row("a.txt"), row("b.png", true)});
    const struct {
        const char* object_name;
        const char* label;
        const char* raised;
    } buttons[] = {{"shelf_card_open", "Open", "open /home/me/b.png"},
                   {"shelf_card_copy", "Copy", "copy /home/me/b.png"},
                   {"shelf_card_remove", "Remove b.png from Shelf", "remove file:///home/me/b.png"},
                   {"shelf_card_close", "Remove b.png", "remove file:///home/me/b.png"}};
    for (const auto& b : buttons) {
        // Every check uses the second card, so an action that always took the first row would
        // report a.txt and fail.
        const auto found = all(b.object_name);
        ASSERT_EQ(found.size(), 2u) << b.object_name;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(found[1]);
        ASSERT_NE(node, nullptr) << b.object_name;
        EXPECT_EQ(node->role(), QAccessible::Button) << b.object_name;
        EXPECT_EQ(node->text(QAccessible::Name), b.label) << b.object_name;
        EXPECT_FALSE(node->state().invisible) << b.object_name;

        // The right press comes before the press action, while the log is still empty, so anything
        // it raised would be seen on its own.
        press(found[1], QPointF(found[1]->width() / 2, found[1]->height() / 2), Qt::RightButton);
        EXPECT_FALSE(f.state().get_shelf_item_menu_open()) << "a right press on " << b.object_name;
        EXPECT_TRUE(raised.isEmpty()) << b.object_name << ": " << raised.join(",").toStdString();

        ASSERT_NE(node->actionInterface(), nullptr) << b.object_name;
        // Goes through the accessibility interface without a mouse event, so it proves that the
        // action is wired up separately from the click.
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        f.settle();
        EXPECT_EQ(raised, QStringList{b.raised}) << b.object_name;
        // The next button again expects a log that holds its own entry and nothing else.
        raised.clear();
    }
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().join("\n").toStdString();
}

TEST_F(ShelfPanel, ARightPressOnACardOpensItsMenu) {
    set_rows({row("a.txt"), row("b.txt"), row("c.txt")});
    const auto cards = all("shelf_card");
    press(cards[2], QPointF(10, 20), Qt::RightButton);
    // The sums use the same offsets as on the empty shelf, where (40, 50) gave (216, 74), that is
    // 176 and 24. The third card lies at (304, 8) in the strip, so x is 176 + 304 + 10 = 490 and y
    // is 24 + 8 + 20 = 52.
    EXPECT_EQ(f.state().get_menu_x(), 490);
    EXPECT_EQ(f.state().get_menu_y(), 52);
    EXPECT_EQ(f.state().get_shelf_menu_index(), 2);
    QQuickItem* panel = f.item("shelf_item_menu_panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->x(), 490);
    EXPECT_EQ(panel->y(), 52);
    EXPECT_EQ(panel->height(), 132);
    const char* rows[] = {"shelf_menu_open", "shelf_menu_reveal", "shelf_menu_copy", "shelf_menu_remove"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(f.item(rows[i]), nullptr) << rows[i];
        // The four rows start at 4, 30, 56 and 82 inside the panel.
        EXPECT_EQ(f.item(rows[i])->mapToItem(panel, {}).y(), 4 + 26 * i) << rows[i];
    }
    EXPECT_EQ(f.item("shelf_menu_clear"), nullptr);
    click_centre(f.item("shelf_menu_remove"));
    EXPECT_EQ(raised, QStringList{"remove file:///home/me/c.txt"});

    // Each row acts on the card the menu opened for.
    for (const char* name : {"shelf_menu_open", "shelf_menu_reveal", "shelf_menu_copy"}) {
        press(all("shelf_card")[1], QPointF(100, 20), Qt::RightButton);
        click_centre(f.item(name));
    }
    // mid(1) skips the "remove" entry left by the first half of the test.
    EXPECT_EQ(raised.mid(1), (QStringList{"open /home/me/b.txt", "reveal /home/me/b.txt", "copy /home/me/b.txt"}));
}

TEST_F(ShelfPanel, MenuStaysInsideThePill) {
    // x, y and index are what is asked for; menu_x and menu_y are where the panel must end up. The
    // index matters because it sets the panel's height: the same y of 200 moves up to 104 for a
    // file's menu but only to 196 for the shorter clear menu. Positions too far left or up are
    // held at 8.
    struct Case {
        double x, y;
        int index;
        double menu_x, menu_y;
    } cases[] = {
        {728, 52, 3, 562, 52},   // 720 - 158
        {300, 200, 1, 300, 104},  // 244 - 140
        {300, 200, -1, 300, 196},  // 244 - 48
        {-40, 2, 0, 8, 8},
    };
    for (const Case& c : cases) {
        f.state().set_menu_x(c.x);
        f.state().set_menu_y(c.y);
        f.state().set_shelf_menu_index(c.index);
        // Opened last, once position and index are in place, so the panel appears with the values
        // of this case.
        f.state().set_shelf_item_menu_open(true);
        f.settle();
        QQuickItem* panel = f.item("shelf_item_menu_panel");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->x(), c.menu_x) << c.x;
        EXPECT_EQ(panel->y(), c.menu_y) << c.y << " index " << c.index;
        // Closing it makes the next case open a new menu instead of moving this one.
        f.state().set_shelf_item_menu_open(false);
        f.settle();
    }
}

TEST_F(ShelfPanel, ShareZoneStatusAndDragLights) {
    const struct {
        const char* kind;
        // Qt reads eight digits as alpha first, so #99FFFFFF is white at 153/255, or 60 percent
        // opacity. "sending" and "info" share it.
        const char* colour;
    } kinds[] = {{"error", "#FF453A"}, {"sent", "#30D158"}, {"sending", "#99FFFFFF"}, {"info", "#99FFFFFF"}};
    for (const auto& k : kinds) {
        f.state().set_share_status_kind(k.kind);
        f.state().set_share_status_text("No KDE Connect device is available. Make sure it is paired and online.");
        f.settle();
        QQuickItem* line = f.item("share_status_line");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->property("color").value<QColor>(), QColor(QString::fromLatin1(k.colour))) << k.kind;
        EXPECT_GT(line->property("lineCount").toInt(), 1) << "long messages wrap";
    }
    f.state().set_share_status_text("");
    f.settle();
    EXPECT_EQ(f.item("share_status_line"), nullptr);

    EXPECT_EQ(f.item("share_provider_logo")->property("width").toInt(), 52);
    f.state().set_share_provider("kdeconnect");
    f.state().set_drop_over_share(true);
    f.settle();
    // The logo's width depends on the provider: 52 for the initial one, 48 for this one.
    EXPECT_EQ(f.item("share_provider_logo")->property("width").toInt(), 48);
    // The zone frame's colour travels at the end of its image source, so the tint is read from
    // there. While the drag is over the share zone, the shelf's frame must keep its plain white.
    EXPECT_TRUE(f.item("share_zone_frame")->property("source").toString().endsWith("tint=8A2BE2", Qt::CaseInsensitive));
    EXPECT_TRUE(f.item("shelf_zone_frame")->property("source").toString().endsWith("tint=FFFFFF"));
    f.state().set_drop_over_share(false);
    f.state().set_drop_over_shelf(true);
    f.settle();
    EXPECT_TRUE(f.item("shelf_zone_frame")->property("source").toString().endsWith("tint=00FF88"));

    click_centre(f.item("share_zone"));
    // The log holds this one entry, so none of the status and drag changes above raised an action.
    EXPECT_EQ(raised, QStringList{"cycle"});
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().join("\n").toStdString();
}

}  // namespace
