// The clock desktop widget's painted window offscreen: sizes by size name,
// the texts and badge its state gives as assistive tools read them, the am/pm
// label coming and going, a time too wide for the card, the card's alphas,
// which presses raise which callback, the repaint of only what changed
// giving the same pixels as a repaint of everything, and the shown window
// holding the new picture as soon as its state changes.
#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <optional>
#include <set>
#include <gtest/gtest.h>

#include "support/program_font.h"
#include "support/qml_fixture.h"
#include "ui/clock_widget/clock_widget_view.h"
#include "ui/widget_windows.h"

using lumox::test::QmlFixture;
using lumox::test::press_middle;
using lumox::ui::ClockText;
using lumox::ui::ClockWidgetLayout;
using lumox::ui::ClockWidgetPainter;
using lumox::ui::ClockWidgetView;
using lumox::ui::StatsWidgetWindow;

namespace {

struct Element {
    QAccessible::Role role;
    QString name;
    bool operator==(const Element&) const = default;
};

void PrintTo(const Element& e, std::ostream* os) { *os << int(e.role) << ":" << e.name.toStdString(); }

// What assistive tools read of the window: its role and name, then its children.
std::vector<Element> read_aloud(ClockWidgetView& view) {
    QAccessibleInterface* window = view.accessibleRoot();
    if (!window) return {};
    std::vector<Element> out{{window->role(), window->text(QAccessible::Name)}};
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* c = window->child(i);
        out.push_back({c->role(), c->text(QAccessible::Name)});
        EXPECT_EQ(c->parent()->object(), &view);
        EXPECT_EQ(window->indexOfChild(c), i);
    }
    return out;
}

Element label(const char* text) { return {QAccessible::StaticText, QString::fromUtf8(text)}; }

const lumox::ui::ClockWidgetText& text_of(const ClockWidgetView& view, ClockText part) {
    return view.layout().text(part);
}

QImage painted(const ClockWidgetLayout& layout) {
    QImage image(layout.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    ClockWidgetPainter().paint(p, layout, QRegion(QRect(QPoint(0, 0), layout.size)));
    return image;
}

TEST(ClockWidgetWindow, EverySizeNameGivesItsWindowAndFonts) {
    struct Case {
        const char* name;
        QSize size;
        int time_font;
    } cases[] = {{"S", {180, 104}, 34}, {"M", {240, 138}, 46}, {"L", {320, 184}, 62},
                 {"XL", {400, 230}, 76}, {"xl", {240, 138}, 46}, {"", {240, 138}, 46}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatsWidgetWindow state;
        state.set_size_name(QString::fromLatin1(c.name));
        ClockWidgetView view(state);
        EXPECT_EQ(view.size(), c.size);
        EXPECT_EQ(view.minimumSize(), c.size);
        EXPECT_EQ(view.maximumSize(), c.size);
        EXPECT_EQ(text_of(view, ClockText::time).font.pixelSize(), c.time_font);
    }
    // A new size name later resizes the window the same way.
    StatsWidgetWindow state;
    ClockWidgetView view(state);
    state.set_size_name("XL");
    EXPECT_EQ(view.size(), QSize(400, 230));
    EXPECT_EQ(view.minimumSize(), QSize(400, 230));
    state.set_size_name("S");
    EXPECT_EQ(view.size(), QSize(180, 104));
    EXPECT_EQ(view.maximumSize(), QSize(180, 104));
}

TEST(ClockWidgetWindow, ShowsItsTextsAndTitleToAssistiveToolsAndNeverTakesFocus) {
    StatsWidgetWindow state;
    state.set_window_title("Lumox Clock Widget 3");
    state.set_time_text("9:41:05");
    state.set_ampm_text("am");
    state.set_date_text("Monday,  5 January");
    ClockWidgetView view(state);
    EXPECT_EQ(view.title(), "Lumox Clock Widget 3");
    EXPECT_FALSE(view.isVisible()) << "shown by the manager";
    const Qt::WindowFlags f = view.flags();
    EXPECT_TRUE(f & Qt::FramelessWindowHint);
    EXPECT_TRUE(f & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(f & Qt::WindowStaysOnBottomHint);
    EXPECT_FALSE(f & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(view.format().alphaBufferSize(), 8) << "transparent outside the rounded card";
    EXPECT_EQ(read_aloud(view), (std::vector<Element>{{QAccessible::Window, "Lumox Clock Widget 3"},
                                                      label("CLOCK"),
                                                      label("LOCKED"),
                                                      label("9:41:05"),
                                                      label("am"),
                                                      label("Monday,  5 January")}));
    EXPECT_TRUE(view.accessibleRoot()->state().invisible) << "hidden windows are not showing";
    // The am/pm label sits 4 px right of the time, its bottom 3 px above the time's.
    const QRectF time = text_of(view, ClockText::time).box;
    const QRectF ampm = text_of(view, ClockText::ampm).box;
    EXPECT_DOUBLE_EQ(ampm.x(), time.right() + 4);
    EXPECT_DOUBLE_EQ(ampm.bottom(), time.bottom() - 3);
    EXPECT_EQ(text_of(view, ClockText::time).color, QColor(Qt::white));

    // Renaming the window renames it for assistive tools too.
    state.set_window_title("Lumox Clock Widget 4");
    state.set_locked(false);
    EXPECT_EQ(view.title(), "Lumox Clock Widget 4");
    EXPECT_EQ(read_aloud(view)[0].name, "Lumox Clock Widget 4");
    EXPECT_EQ(read_aloud(view)[2], label("DRAG"));
}

TEST(ClockWidgetWindow, AnEmptyAmPmRemovesTheLabelAndTextBringsItBack) {
    StatsWidgetWindow state;
    ClockWidgetView view(state);
    EXPECT_EQ(read_aloud(view)[4], label("pm"));
    state.set_ampm_text("");
    const auto without = read_aloud(view);
    ASSERT_EQ(without.size(), 5u) << "the window, CLOCK, the badge, the time and the date";
    EXPECT_EQ(without[4], label("Wednesday, 20 May"));
    EXPECT_FALSE(text_of(view, ClockText::ampm).shown());
    EXPECT_DOUBLE_EQ(text_of(view, ClockText::time).box.x(), 16) << "the time alone starts at the row's left";
    state.set_ampm_text("am");
    EXPECT_EQ(read_aloud(view)[4], label("am"));
}

TEST(ClockWidgetWindow, ATimeTooWideForTheCardShrinksToFitIt) {
    for (const char* size : {"S", "M", "L", "XL"}) {
        SCOPED_TRACE(size);
        StatsWidgetWindow state;
        state.set_size_name(QString::fromLatin1(size));
        state.set_time_text("12:59:59");
        state.set_ampm_text("pm");
        ClockWidgetView view(state);
        const double padding = text_of(view, ClockText::label).box.x();
        const QRectF row = text_of(view, ClockText::time).drawn_box().united(text_of(view, ClockText::ampm).drawn_box());
        EXPECT_LE(row.right(), view.width() - padding + 0.5);
        // The date stays 2 px below the shrunk row.
        EXPECT_NEAR(text_of(view, ClockText::date).box.y(), text_of(view, ClockText::time).drawn_box().bottom() + 2,
                    1e-9);
    }
    StatsWidgetWindow fits;
    fits.set_time_text("9:41");
    fits.set_ampm_text("");
    ClockWidgetView view(fits);
    EXPECT_EQ(text_of(view, ClockText::time).scale, 1.0) << "a time that fits keeps its size";
}

// The digits are not all as wide: squeezed to the present seconds, a time at
// the card's edge would change size from one second to the next, and each
// size is drawn (and its glyphs made) anew, the whole time repainted.
TEST(ClockWidgetWindow, TheTimeKeepsOneSizeThroughTheMinute) {
    lumox::test::InterAsTheProgramSetsIt app_font;
    for (const char* size : {"S", "M", "L", "XL"}) {
        for (const char* ampm : {"", "pm"}) {
            SCOPED_TRACE(std::string(size) + " " + ampm);
            StatsWidgetWindow state;
            state.set_size_name(QString::fromLatin1(size));
            state.set_ampm_text(QString::fromLatin1(ampm));
            std::set<double> scales;
            std::optional<ClockWidgetLayout> before;
            for (int second = 0; second < 60; ++second) {
                state.set_time_text(QStringLiteral("08:08:%1").arg(second, 2, 10, QLatin1Char('0')));
                const ClockWidgetLayout layout = lumox::ui::clock_widget_layout(state, before ? &*before : nullptr);
                const double padding = layout.text(ClockText::label).box.x();
                QRectF row = layout.text(ClockText::time).drawn_box();
                if (*ampm) row |= layout.text(ClockText::ampm).drawn_box();
                EXPECT_LE(row.right(), layout.size.width() - padding + 0.5) << second;
                scales.insert(layout.text(ClockText::time).scale);
                if (before && second % 10 != 0) {
                    // Only the last digit changed: the repaint starts right of the minutes.
                    const QRegion damage = lumox::ui::clock_widget_damage(*before, layout);
                    EXPECT_GT(damage.boundingRect().left(), layout.text(ClockText::time).drawn_box().center().x())
                        << second;
                }
                before = layout;
            }
            EXPECT_EQ(scales.size(), 1u);
        }
    }
}

TEST(ClockWidgetWindow, TheCardAlphasFollowTheOpacity) {
    struct Case {
        double opacity;
        int start, end;
    } cases[] = {{1.0, 209, 224}, {0.85, 177, 190}, {1.5, 255, 255}, {0.0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        StatsWidgetWindow state;
        state.set_background_opacity(c.opacity);
        state.set_corner_radius(0);
        const ClockWidgetLayout layout = lumox::ui::clock_widget_layout(state);
        EXPECT_EQ(layout.background.color0.alpha(), c.start);
        EXPECT_EQ(layout.background.color1.alpha(), c.end);
        EXPECT_EQ(layout.background.radius, 0);
        EXPECT_EQ(layout.sheen.radius, 0);
    }
}

TEST(ClockWidgetWindow, TheCardIsRoundedAndTheTimeDrawnInItsColour) {
    StatsWidgetWindow state;
    state.set_text_color(QColor(0xFF, 0x2D, 0x55));
    const QImage rounded = painted(lumox::ui::clock_widget_layout(state));
    EXPECT_EQ(qAlpha(rounded.pixel(0, 0)), 0) << "outside the rounded corner";
    EXPECT_GT(qAlpha(rounded.pixel(120, 130)), 200) << "the card itself";
    int accent = 0;
    const QRect time = lumox::ui::clock_widget_layout(state).text(ClockText::time).drawn_box().toRect();
    for (int y = time.top(); y <= time.bottom(); ++y)
        for (int x = time.left(); x <= time.right(); ++x) {
            const QColor c = QColor::fromRgba(rounded.pixel(x, y));
            if (c.red() > 200 && c.green() < 90 && c.blue() < 130) ++accent;
        }
    EXPECT_GT(accent, 100) << "the time in the text colour";
    state.set_corner_radius(0);
    EXPECT_GT(qAlpha(painted(lumox::ui::clock_widget_layout(state)).pixel(0, 0)), 200) << "square corners";
}

TEST(ClockWidgetWindow, ALeftPressDragsOnlyWhileUnlockedAndARightPressAlwaysAsksForTheMenu) {
    StatsWidgetWindow state;
    ClockWidgetView view(state);
    view.show();
    QmlFixture::process(20);
    int drags = 0, menus = 0;
    state.on_drag_start([&] { ++drags; });
    state.on_menu_request([&] { ++menus; });
    press_middle(&view, Qt::LeftButton);
    press_middle(&view, Qt::RightButton);
    EXPECT_EQ(drags, 0);
    EXPECT_EQ(menus, 1);
    state.set_locked(false);
    EXPECT_EQ(text_of(view, ClockText::badge).text, "DRAG");
    press_middle(&view, Qt::LeftButton);
    press_middle(&view, Qt::RightButton);
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(menus, 2);
    EXPECT_FALSE(view.accessibleRoot()->state().invisible);
}

// Each change repaints only its area, and what that repaint leaves is what
// painting everything anew gives.
TEST(ClockWidgetWindow, RepaintingOnlyWhatChangedGivesTheWholeNewPicture) {
    struct Case {
        const char* what;
        std::function<void(StatsWidgetWindow&)> change;
        double most_of_window;  // the largest share of the window repainted
                                // (a wider or narrower row also moves the
                                // am/pm label and, shrunk, the date)
    } cases[] = {
        {"the next second", [](StatsWidgetWindow& s) { s.set_time_text("12:07:43"); }, 0.08},
        {"a new minute", [](StatsWidgetWindow& s) { s.set_time_text("12:08:00"); }, 0.2},
        {"a new hour", [](StatsWidgetWindow& s) { s.set_time_text("13:00:00"); }, 0.3},
        {"the seconds switched off", [](StatsWidgetWindow& s) { s.set_time_text("12:07"); }, 0.5},
        {"a shorter time", [](StatsWidgetWindow& s) { s.set_time_text("1:00"); }, 0.5},
        {"am for pm", [](StatsWidgetWindow& s) { s.set_ampm_text("am"); }, 0.5},
        {"no am/pm", [](StatsWidgetWindow& s) { s.set_ampm_text(""); }, 0.5},
        {"a new day", [](StatsWidgetWindow& s) { s.set_date_text("Thursday, 21 May"); }, 0.15},
        {"unlocked", [](StatsWidgetWindow& s) { s.set_locked(false); }, 0.05},
        {"a text colour", [](StatsWidgetWindow& s) { s.set_text_color(Qt::red); }, 0.35},
        {"an opacity", [](StatsWidgetWindow& s) { s.set_background_opacity(0.5); }, 1.0},
        {"a radius", [](StatsWidgetWindow& s) { s.set_corner_radius(4); }, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatsWidgetWindow state;
        state.set_time_text("12:07:42");
        const ClockWidgetLayout before = lumox::ui::clock_widget_layout(state);
        QImage image = painted(before);
        ClockWidgetPainter painter;
        {
            QPainter p(&image);
            painter.paint(p, before, QRegion(0, 0, 1, 1));  // the painter's card made from the old looks
        }
        c.change(state);
        const ClockWidgetLayout after = lumox::ui::clock_widget_layout(state, &before);
        EXPECT_TRUE(after == lumox::ui::clock_widget_layout(state)) << "measures taken over equal fresh ones";
        const QRegion damage = lumox::ui::clock_widget_damage(before, after);
        ASSERT_FALSE(damage.isEmpty());
        double area = 0;
        for (const QRect& r : damage) area += r.width() * r.height();
        EXPECT_LE(area, c.most_of_window * 240 * 138);
        {
            QPainter p(&image);
            painter.paint(p, after, damage);
        }
        EXPECT_TRUE(image == painted(after));
    }
    StatsWidgetWindow same;
    const ClockWidgetLayout layout = lumox::ui::clock_widget_layout(same);
    same.set_time_text(same.get_time_text());
    EXPECT_TRUE(lumox::ui::clock_widget_damage(layout, lumox::ui::clock_widget_layout(same)).isEmpty())
        << "nothing changed, nothing repainted";
}

// What the shown window holds now, as the display would get it: on an
// opaque black screen.
QImage on_screen(ClockWidgetView& view) {
    return view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// A layout's pixels on that screen.
QImage painted_on_screen(const ClockWidgetLayout& layout) {
    QImage image(layout.size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter(&image).drawImage(0, 0, painted(layout));
    return image;
}

// The tick writes the texts and goes back to sleep: the window must send its
// new pixels then, not at a later turn of the event loop, and a hidden
// window paints nothing until it is shown again.
TEST(ClockWidgetWindow, AShownWindowHoldsItsNewPictureAsSoonAsTheTextsChange) {
    StatsWidgetWindow state;
    state.set_time_text("12:07:42");
    ClockWidgetView view(state);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_TRUE(on_screen(view) == painted_on_screen(view.layout())) << "the first expose paints the whole window";
    struct Case {
        const char* what;
        std::function<void(StatsWidgetWindow&)> change;
    } cases[] = {
        {"the next second", [](StatsWidgetWindow& s) { s.set_time_text("12:07:43"); }},
        {"a new minute", [](StatsWidgetWindow& s) { s.set_time_text("12:08:00"); }},
        {"a new day", [](StatsWidgetWindow& s) { s.set_date_text("Thursday, 21 May"); }},
        {"an opacity", [](StatsWidgetWindow& s) { s.set_background_opacity(0.5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage before = on_screen(view);
        c.change(state);  // no event is processed from here on
        const QImage now = on_screen(view);
        EXPECT_FALSE(now == before);
        EXPECT_TRUE(now == painted_on_screen(view.layout()));
    }
    view.hide();
    QmlFixture::process();
    state.set_time_text("12:09:00");
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_TRUE(on_screen(view) == painted_on_screen(view.layout())) << "shown again with the time of now";
}

}  // namespace
