// The lyrics view alone: its header, the status line, the rows with the
// current one highlighted and centred, and the slide of the column.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "support/animation_clock.h"
#include "support/qml_fixture.h"

using lumox::test::AnimationClock;
using lumox::test::QmlFixture;

namespace {

// Loads the lyrics view without the island, puts it in a window of its own and drives it by
// writing its properties. Tests set lines, current line and status, settle, then look up items by
// object name and compare their geometry, font and colour. Animated changes are stepped with a
// test clock made before the change. The numbers share one layout: rows are 32 px high in a
// viewport of 158, so a centred row has its middle at 79 and the column stands at 63 - 32 *
// current line.
class LyricsViewQml : public ::testing::Test {
protected:
    LyricsViewQml() : qml(QStringLiteral("qrc:/ui/island/panels/LyricsView.qml"), &dummy) {
        view = qml.item("lyrics_view");
        window.resize(300, 200);
        // The view is null if the QML did not load. A constructor cannot use ASSERT, so each test
        // checks the pointer first.
        if (view) view->setParentItem(window.contentItem());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~LyricsViewQml() override {
        // Takes the view out of the window while both still exist; the members are destroyed only
        // after this body.
        if (view) view->setParentItem(nullptr);
    }

    void settle() {
        QmlFixture::process();
        // Deletions asked for with deleteLater() can stay queued when no event loop is running.
        // Sent here, they make sure that a list or status line that was dropped is no longer found
        // by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void show_lines(const QStringList& lines, int current) {
        // The flag goes last, so a list that it brings up finds its texts and current line already
        // in place.
        view->setProperty("lines", lines);
        view->setProperty("current_line", current);
        view->setProperty("has_lines", true);
        settle();
    }

    // Repeater rows are items, not QObject children: search the item tree.
    static QQuickItem* find_item(QQuickItem* from, const QString& name) {
        // Accepting null lets lookups be chained: the text of a row that does not exist comes out
        // as null instead of crashing.
        if (!from) return nullptr;
        if (from->objectName() == name) return from;
        // Depth first, in child order; with equal names, as the rows' texts have, the first match
        // wins. That is why row_text() finds the row first and searches only below it.
        for (QQuickItem* child : from->childItems())
            if (QQuickItem* found = find_item(child, name)) return found;
        return nullptr;
    }
    QQuickItem* item(const QString& name) { return find_item(view, name); }
    QQuickItem* row_text(int i) { return find_item(item(QStringLiteral("lyric_row_%1").arg(i)), "lyric_line_text"); }
    // An element's rectangle in the viewport's frame.
    QRectF in_viewport(QQuickItem* it) {
        QQuickItem* viewport = item("lyrics_viewport");
        // A missing item gives an empty rectangle, whose centre is at 0, so a check against 79
        // fails rather than crashes.
        if (!it || !viewport) return {};
        return QRectF(it->mapToItem(viewport, QPointF(0, 0)), QSizeF(it->width(), it->height()));
    }
    // How many rows exist in the item tree.
    static int count_rows(QQuickItem* from) {
        if (!from) return 0;
        // Only the row items carry this prefix; the text inside a row is named lyric_line_text and
        // is not counted.
        int n = from->objectName().startsWith(QLatin1String("lyric_row_")) ? 1 : 0;
        for (QQuickItem* child : from->childItems()) n += count_rows(child);
        return n;
    }
    // The fallback lies far from any real position, so a missing column cannot pass for one that
    // stands in place.
    double column_y() { return item("lyrics_rows") ? item("lyrics_rows")->y() : -1e9; }

    // Declared before the fixture that is given its address, so it is made earlier and destroyed
    // later.
    QObject dummy;
    QQuickWindow window;
    QmlFixture qml;
    QQuickItem* view = nullptr;
};

TEST_F(LyricsViewQml, HeaderDividerAndViewport) {
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(QSizeF(view->width(), view->height()), QSizeF(260, 186));
    QQuickItem* icon = item("lyrics_quote_icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(QRectF(icon->x(), icon->y(), icon->width(), icon->height()), QRectF(0, 0, 14, 14));
    QQuickItem* label = item("lyrics_label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), "LYRICS");
    EXPECT_EQ(label->x(), 22);
    EXPECT_EQ(label->height(), 19);
    // The value is alpha first, 0x99 here. fromRgba() keeps the alpha, which the plain
    // QColor(QRgb) constructor would drop.
    EXPECT_EQ(label->property("color").value<QColor>(), QColor::fromRgba(0x99FFFFFF));
    QQuickItem* divider = item("lyrics_divider");
    ASSERT_NE(divider, nullptr);
    EXPECT_EQ(QRectF(divider->x(), divider->y(), divider->width(), divider->height()), QRectF(0, 23, 260, 1));
    EXPECT_EQ(divider->property("color").value<QColor>(), QColor::fromRgba(0x14FFFFFF));
    QQuickItem* viewport = item("lyrics_viewport");
    ASSERT_NE(viewport, nullptr);
    // 28 + 158 = 186, so the viewport reaches exactly to the view's lower edge.
    EXPECT_EQ(QRectF(viewport->x(), viewport->y(), viewport->width(), viewport->height()), QRectF(0, 28, 260, 158));
    EXPECT_TRUE(viewport->clip());
}

TEST_F(LyricsViewQml, StatusLineWhileThereAreNoLines) {
    ASSERT_NE(view, nullptr);
    // The last two are edge cases: an empty status still has its text item, and markup has to show
    // as typed.
    for (const char* status : {"Loading lyrics...", "No lyrics found.", "", "<i>plain</i>"}) {
        view->setProperty("status_text", QString(status));
        settle();
        QQuickItem* text = item("lyrics_status_text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->property("text").toString(), status);
        EXPECT_EQ(text->property("textFormat").toInt(), Qt::PlainText);
        EXPECT_EQ(text->property("color").value<QColor>(), QColor::fromRgba(0x72FFFFFF));
        EXPECT_NEAR(in_viewport(text).center().y(), 79, 0.5) << "centred in the viewport";
        EXPECT_EQ(item("lyrics_list"), nullptr);
    }
}

TEST_F(LyricsViewQml, CurrentLineIsHighlightedAndCentred) {
    ASSERT_NE(view, nullptr);
    show_lines({"zero", "one", "two", "three"}, 0);
    EXPECT_EQ(item("lyrics_status"), nullptr);
    for (int i = 0; i < 4; ++i) {
        QQuickItem* text = row_text(i);
        ASSERT_NE(text, nullptr) << i;
        EXPECT_EQ(item(QStringLiteral("lyric_row_%1").arg(i))->y(), 32 * i);
        const bool current = i == 0;
        EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), current ? 14 : 12) << i;
        EXPECT_EQ(text->property("font").value<QFont>().weight(), current ? 800 : 600) << i;
        EXPECT_EQ(text->property("color").value<QColor>(), QColor::fromRgba(current ? 0xFFFFFFFF : 0x59FFFFFF)) << i;
        EXPECT_DOUBLE_EQ(text->scale(), 1) << "a row starts with the looks of the moment";
    }
    // Before the first line: it stands in the middle, empty space above.
    EXPECT_EQ(column_y(), 63);
    EXPECT_NEAR(in_viewport(item("lyric_row_0")).center().y(), 79, 0.01);
}

TEST_F(LyricsViewQml, TheColumnSlidesToTheNewLine) {
    ASSERT_NE(view, nullptr);
    AnimationClock clock;
    show_lines({"zero", "one", "two", "three"}, 0);
    view->setProperty("current_line", 3);
    clock.advance_by(100);
    const double midway = column_y();
    // The slide runs from 63 to 63 - 96 = -33, with half way at 15. After 100 ms the column has to
    // be between 15 and -33: past half, but not yet there.
    EXPECT_LT(midway, 63 - 32 * 1.5) << "cubic-bezier(0.2, 0.8, 0.2, 1) is well past half way at a third";
    EXPECT_GT(midway, 63 - 32 * 3);
    // A new list with the same texts rebuilds the rows but not the slide.
    view->setProperty("lines", QStringList{"zero", "one", "two", "three"});
    settle();
    // 350 ms in all, beyond the end of the slide, so the resting position can be compared exactly.
    clock.advance_by(250);
    EXPECT_EQ(column_y(), 63 - 32 * 3) << "the last line stops in the middle";
    EXPECT_NEAR(in_viewport(item("lyric_row_3")).center().y(), 79, 0.01);
    EXPECT_EQ(row_text(3)->property("font").value<QFont>().pixelSize(), 14);
    EXPECT_EQ(row_text(0)->property("font").value<QFont>().pixelSize(), 12);
}

// The test clock drives the first animations of a test exactly; the size
// and colour change is checked on its own for that reason.
TEST_F(LyricsViewQml, TheHighlightGrowsAndBrightensWhileTheOldOneShrinks) {
    ASSERT_NE(view, nullptr);
    AnimationClock clock;
    show_lines({"zero", "one", "two"}, 0);
    view->setProperty("current_line", 1);
    clock.advance_by(48);
    QQuickItem* growing = row_text(1);
    QQuickItem* shrinking = row_text(0);
    // Laid out at the new size at once, drawn on the way there.
    EXPECT_EQ(growing->property("font").value<QFont>().pixelSize(), 14);
    EXPECT_EQ(growing->property("font").value<QFont>().weight(), 800);
    // The growing row is already laid out at 14 px, so it is drawn from 12/14, about 0.86, up to
    // 1. The shrinking one is laid out at 12 px and comes down from 14/12, about 1.17.
    EXPECT_GT(growing->scale(), 12.0 / 14.0);
    EXPECT_LT(growing->scale(), 1);
    EXPECT_EQ(shrinking->property("font").value<QFont>().pixelSize(), 12);
    EXPECT_GT(shrinking->scale(), 1);
    EXPECT_LT(shrinking->scale(), 14.0 / 12.0);
    const QColor mid = growing->property("color").value<QColor>();
    EXPECT_GT(mid.alpha(), 0x59);
    EXPECT_LT(mid.alpha(), 0xFF);
    // 168 ms in all, by which time both rows have to rest at scale 1 with their final colours.
    clock.advance_by(120);
    EXPECT_DOUBLE_EQ(growing->scale(), 1);
    EXPECT_DOUBLE_EQ(shrinking->scale(), 1);
    EXPECT_EQ(growing->property("color").value<QColor>(), QColor::fromRgba(0xFFFFFFFF));
    EXPECT_EQ(shrinking->property("color").value<QColor>(), QColor::fromRgba(0x59FFFFFF));
}

// A long list costs what a short one does: rows exist for the lines in view
// and a few beyond, wherever the current line stands.
TEST_F(LyricsViewQml, OnlyTheRowsNearTheViewportExist) {
    ASSERT_NE(view, nullptr);
    QStringList many;
    for (int i = 0; i < 2000; ++i) many.push_back(QStringLiteral("line %1").arg(i));
    // First, middle and last line. At 1999 the column stands at 63 - 63968 = -63905, and the row
    // still has to be centred to within 0.01.
    for (const int current : {0, 1000, 1999}) {
        view->setProperty("has_lines", false);  // comes back at the line, without a slide
        settle();
        show_lines(many, current);
        settle();
        QQuickItem* centre = row_text(current);
        ASSERT_NE(centre, nullptr) << current;
        EXPECT_EQ(centre->property("text").toString(), many[current]);
        EXPECT_NEAR(in_viewport(item(QStringLiteral("lyric_row_%1").arg(current))).center().y(), 79, 0.01) << current;
        // About five rows of 32 px fit in 158, so 40 leaves room for the spare ones while a list
        // that built all 2000 would fail.
        EXPECT_LE(count_rows(view), 40) << "at line " << current;
    }
}

TEST_F(LyricsViewQml, LinesArePlainTextOnOneLineCutWithAnEllipsis) {
    ASSERT_NE(view, nullptr);
    // 200 characters, far more than fit in 260 px.
    const QString long_line = QString("word ").repeated(40);
    show_lines({"<b>bold?</b>", long_line, "", "only"}, 3);
    EXPECT_EQ(row_text(0)->property("text").toString(), "<b>bold?</b>");
    EXPECT_EQ(row_text(0)->property("textFormat").toInt(), Qt::PlainText);
    QQuickItem* cut = row_text(1);
    EXPECT_TRUE(cut->property("truncated").toBool());
    EXPECT_EQ(cut->property("lineCount").toInt(), 1);
    EXPECT_EQ(cut->width(), 260);
    // An empty text still takes its 32 px.
    EXPECT_EQ(item("lyric_row_3")->y(), 96);
}

TEST_F(LyricsViewQml, LeavingAndComingBackRebuildsTheListAtTheNewLine) {
    ASSERT_NE(view, nullptr);
    show_lines({"a", "b", "c"}, 2);
    view->setProperty("has_lines", false);
    view->setProperty("status_text", QString("Loading lyrics..."));
    settle();
    EXPECT_EQ(item("lyrics_list"), nullptr);
    EXPECT_NE(item("lyrics_status_text"), nullptr);
    show_lines({"x", "y"}, 1);
    EXPECT_EQ(item("lyrics_status"), nullptr);
    // 63 - 32 = 31 straight after settling, with no time given for a slide from the old list's
    // position.
    EXPECT_EQ(column_y(), 63 - 32) << "the new list starts at the current line, without a slide";
    EXPECT_EQ(row_text(1)->property("text").toString(), "y");
}

}  // namespace
