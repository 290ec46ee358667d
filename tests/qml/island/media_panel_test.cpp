/*
 * Checks the media panel on its own, without the island around it: its texts, progress geometry,
 * buttons, play state, context requests and waveform strip. The fixture loads the panel through
 * QmlFixture and moves it into a plain window, so that simulated mouse events reach it. Each test
 * sets properties on the panel or clicks an element at its centre, runs the event loop, then reads
 * elements by object name or counts the panel's signals. Because animations run on real time here,
 * tests that look at an end state wait 400 ms first.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include "support/qml_fixture.h"

using lumox::test::QmlFixture;

namespace {

// The panel alone, placed in a window of its own so it gets pointer events.
class MediaPanelQml : public ::testing::Test {
protected:
    // `dummy` only fills the state argument that QmlFixture takes; the tests drive the panel
    // through its own properties.
    MediaPanelQml() : qml(QStringLiteral("qrc:/ui/island/panels/MediaPanel.qml"), &dummy) {
        panel = qml.item("media_panel");
        window.resize(400, 200);
        if (panel) {
            panel->setParentItem(window.contentItem());
            panel->setPosition({10, 10});
        }
        window.show();
        // A window that is not yet exposed may miss mouse events. This is an EXPECT because the
        // fatal ASSERT macros return from the function and cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~MediaPanelQml() override {
        // Runs before the members are destroyed, so the panel has left the window's scene by the
        // time the fixture that loaded it and then the window are torn down.
        if (panel) panel->setParentItem(nullptr);
    }
    // The "<missing>" text keeps an absent element apart from one whose text is empty.
    QString text_of(const char* name) {
        QObject* o = qml.find(name);
        return o ? o->property("text").toString() : QStringLiteral("<missing>");
    }
    // Centre of an element, in window coordinates.
    QPoint centre(const char* name) {
        QQuickItem* item = qml.item(name);
        EXPECT_NE(item, nullptr) << name;
        // ASSERT cannot be used in a function that returns a value, so a missing element is
        // reported and (0, 0) returned, a point outside the panel, which starts at (10, 10).
        if (!item) return {};
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void click(const char* name, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(&window, button, {}, centre(name));
        QmlFixture::process(20);
    }

    // The order matters: members are built from the top down and destroyed from the bottom up, so
    // `dummy` exists before `qml` takes its address and outlives it.
    QObject dummy;
    QQuickWindow window;
    QmlFixture qml;
    QQuickItem* panel = nullptr;
};

TEST_F(MediaPanelQml, TitleSubtitleAndAlbumLines) {
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), 344);
    EXPECT_EQ(panel->height(), 186);
    struct Case {
        const char *title, *artist, *album, *source;
        const char *shown_title, *subtitle;
    };
    // Only an empty title falls back; two spaces are shown as they are, and markup stays plain
    // text. Without an artist the subtitle is the hint with the source in brackets, otherwise
    // artist and source. Keep an album in the last row, since the check after the loop needs its
    // line.
    const Case cases[] = {
        {"", "", "", nullptr, "No Media Playing", "Connect your player (Spotify)"},
        {"  ", "Ann", "", nullptr, "  ", "Ann • Spotify"},
        {"Song", "Ann", "Album", "mpv Media Player", "Song", "Ann • mpv Media Player"},
        {"<b>x</b>", "", "A", "mpv", "<b>x</b>", "Connect your player (mpv)"},
    };
    for (const Case& c : cases) {
        panel->setProperty("title", c.title);
        panel->setProperty("artist", c.artist);
        panel->setProperty("album", c.album);
        panel->setProperty("source_name", c.source ? c.source : "Spotify");
        QmlFixture::process();
        // Elements removed by QML are deleted later, and ordinary event processing does not always
        // carry that out. Without this, the album line of an earlier case could still be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(text_of("media_title_text"), c.shown_title);
        EXPECT_EQ(text_of("media_subtitle_text"), c.subtitle);
        QObject* album = qml.find("media_album_text");
        // Compared as std::string, because != on two char pointers would compare addresses and not
        // text.
        EXPECT_EQ(album != nullptr, std::string(c.album) != "") << c.album;
        if (album) {
            EXPECT_EQ(album->property("text").toString(), c.album);
        }
    }
    // The album line sits below the subtitle (after the next layout pass).
    QmlFixture::process(50);
    QQuickItem* album = qml.item("media_album_text");
    ASSERT_NE(album, nullptr);
    EXPECT_GT(album->mapToScene({0, 0}).y(), qml.item("media_subtitle_text")->mapToScene({0, 0}).y());
}

TEST_F(MediaPanelQml, ProgressFillAndKnob) {
    struct Case {
        double progress, fill, knob;
    };
    // The fill is progress / 100 of the 216-wide row. The knob starts 5 before the end of the fill
    // but not below 0: at 50 it is at 108 - 5 = 103, and at 1 it would be at 2.16 - 5, so it stays
    // at 0.
    const Case cases[] = {{0, 0, 0}, {1, 2.16, 0}, {50, 108, 103}, {100, 216, 211}};
    for (const Case& c : cases) {
        panel->setProperty("progress", c.progress);
        QmlFixture::process();
        EXPECT_NEAR(qml.item("media_progress_fill")->width(), c.fill, 1e-6) << c.progress;
        EXPECT_NEAR(qml.item("media_progress_knob")->x(), c.knob, 1e-6) << c.progress;
    }
    panel->setProperty("elapsed_text", "1:05");
    panel->setProperty("length_text", "3:20");
    QmlFixture::process();
    EXPECT_EQ(text_of("media_elapsed_text"), "1:05");
    EXPECT_EQ(text_of("media_length_text"), "3:20");
    // The length label ends flush with the row's right edge; the control row
    // starts at 82 in the info column and the time row stays above it.
    QQuickItem* length = qml.item("media_length_text");
    EXPECT_NEAR(length->x() + length->width(), 216, 1e-6);
    QQuickItem* row = qml.item("media_progress_row");
    EXPECT_GT(row->y(), 50);
    EXPECT_LT(row->y() + row->height(), 82);
    EXPECT_NEAR(row->y() - 50, 82 - (row->y() + row->height()), 1e-6);  // equal gaps
}

TEST_F(MediaPanelQml, ButtonsRaiseTheirSignals) {
    struct Case {
        const char* button;
        const char* signal;
    };
    // Signals declared in QML have no C++ member to point to, so the spies use the string form,
    // which must match the signal's name and parameters.
    const Case cases[] = {
        {"media_seek_back_button", SIGNAL(seek_back_clicked())},
        {"media_previous_button", SIGNAL(previous_clicked())},
        {"media_next_button", SIGNAL(next_clicked())},
        {"media_seek_forward_button", SIGNAL(seek_forward_clicked())},
    };
    for (const Case& c : cases) {
        QSignalSpy spy(panel, c.signal);
        click(c.button);
        EXPECT_EQ(spy.count(), 1) << c.button;
        click(c.button, Qt::RightButton);  // the right button does nothing
        EXPECT_EQ(spy.count(), 1) << c.button;
    }
    // Cells at 19, 55, 91, 143, 179 of the info column (x 128).
    const std::pair<const char*, double> cells[] = {{"media_seek_back_button", 19}, {"media_previous_button", 55},
                                                    {"media_play_button", 91},      {"media_next_button", 143},
                                                    {"media_seek_forward_button", 179}};
    // The step is 36 between neighbours, but 52 from the play button to the next one.
    for (const auto& [name, x] : cells) EXPECT_EQ(qml.item(name)->x(), x) << name;
    EXPECT_EQ(text_of("media_seek_back_button_label"), "10");
    EXPECT_EQ(text_of("media_seek_forward_button_label"), "10");

    // A press that leaves the button before the release raises nothing.
    QSignalSpy next(panel, SIGNAL(next_clicked()));
    // Press and release are sent separately because mouseClick does both at one point; 40 lower is
    // outside the button.
    QTest::mousePress(&window, Qt::LeftButton, {}, centre("media_next_button"));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, centre("media_next_button") + QPoint(0, 40));
    QmlFixture::process(20);
    EXPECT_EQ(next.count(), 0);
}

TEST_F(MediaPanelQml, PlayButtonFlipsTheGlyphFirst) {
    QSignalSpy spy(panel, SIGNAL(play_pause_clicked()));
    EXPECT_NE(qml.find("media_play_glyph"), nullptr);
    EXPECT_EQ(qml.find("media_pause_glyph"), nullptr);
    click("media_play_button");
    EXPECT_EQ(spy.count(), 1);
    // Nothing but the spy listens to the signal, so the panel itself has flipped `playing`,
    // without waiting for an answer from a player.
    EXPECT_TRUE(panel->property("playing").toBool());
    EXPECT_EQ(qml.find("media_play_glyph"), nullptr);
    EXPECT_NE(qml.find("media_pause_glyph"), nullptr);
    click("media_play_button");
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(panel->property("playing").toBool());
    EXPECT_NE(qml.find("media_play_glyph"), nullptr);

    // Hovering grows the disc around the same centre.
    QQuickItem* disc = qml.item("media_play_disc");
    const QPointF before = disc->mapToScene({disc->width() / 2, disc->height() / 2});
    QTest::mouseMove(&window, centre("media_play_button"));
    QmlFixture::process(400);
    EXPECT_NEAR(disc->width(), 38, 1e-6);
    // Growing moves the disc's own x and y, so the centres are compared, in scene coordinates.
    const QPointF after = disc->mapToScene({disc->width() / 2, disc->height() / 2});
    EXPECT_NEAR(before.x(), after.x(), 1e-6);
    EXPECT_NEAR(before.y(), after.y(), 1e-6);
}

TEST_F(MediaPanelQml, ArtPlaceholderAndContextRequests) {
    EXPECT_NE(qml.find("media_art_placeholder"), nullptr);
    EXPECT_EQ(qml.find("media_album_art"), nullptr);
    panel->setProperty("has_album_art", true);
    QmlFixture::process();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(qml.find("media_art_placeholder"), nullptr);
    EXPECT_NE(qml.find("media_album_art"), nullptr);

    QSignalSpy spy(panel, SIGNAL(context_requested(double, double)));
    click("media_art_touch", Qt::RightButton);
    click("media_title_touch", Qt::RightButton);
    click("media_art_touch");  // a left press there does nothing
    // An assertion, since the lines below index both entries. The order is that of the clicks: art
    // first, then title.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_DOUBLE_EQ(spy[0][0].toDouble(), 56);
    EXPECT_DOUBLE_EQ(spy[0][1].toDouble(), 56 + 2);
    EXPECT_DOUBLE_EQ(spy[1][0].toDouble(), 108 + 131);
    EXPECT_DOUBLE_EQ(spy[1][1].toDouble(), 24 + 4);
}

TEST_F(MediaPanelQml, WaveformOpensOnlyWhilePlayingAndShown) {
    QQuickItem* strip = qml.item("media_wave_strip");
    struct Case {
        bool playing, show;
        double height;
    };
    // The rows run in order on one panel, so the third opens the strip from closed and the last
    // has to close it again. Either flag alone keeps it shut.
    const Case cases[] = {{false, true, 0}, {true, false, 0}, {true, true, 32}, {false, true, 0}};
    for (const Case& c : cases) {
        panel->setProperty("playing", c.playing);
        panel->setProperty("show_waveform", c.show);
        // Gives the opening or closing time to finish, so that height and opacity are read at
        // rest.
        QmlFixture::process(400);
        EXPECT_NEAR(strip->height(), c.height, 1e-6) << c.playing << c.show;
        EXPECT_NEAR(strip->opacity(), c.height > 0 ? 1 : 0, 1e-6) << c.playing << c.show;
    }
}

}  // namespace
