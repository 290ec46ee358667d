// The Clock Engine, Media Player, Capture Studio, Shelf & Share and About
// pages inside the whole settings window: each control shows its property,
// a click or drag writes it and raises its key, and the rows that depend on
// a master switch follow it.
#include <QColor>
#include <QDir>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "support/qml_fixture.h"
#include "ui/settings_window.h"

using lumox::test::QmlFixture;
using lumox::ui::SettingsWindow;

namespace {

class FeaturePages : public ::testing::Test {
protected:
    FeaturePages() : qml(lumox::test::kSettingsWindowUrl, &state) {
        state.on_bool_setting_changed([this](const QString& k, bool v) { sent << k + (v ? "=true" : "=false"); });
        state.on_int_setting_changed([this](const QString& k, int v) { sent << k + "=" + QString::number(v); });
        state.on_string_setting_changed([this](const QString& k, const QString& v) { sent << k + "=" + v; });
        state.on_check_for_updates([this] { sent << "check_for_updates"; });
        state.on_open_url([this](const QString& address) { sent << "open " + address; });
        state.set_opened(true);
        qml.window()->resize(1000, 1500);  // the tallest page whole in view
        qml.window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(qml.window()));
    }

    void open(const char* page) {
        state.set_current_page(page);
        QmlFixture::process(20);
    }
    QList<QQuickItem*> all(const QString& name) const { return qml.visible_named(name); }
    QQuickItem* one(const QString& name) const {
        const auto found = all(name);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.isEmpty() ? nullptr : found[0];
    }
    QQuickItem* row(const QString& key) const { return one("toggle_row_" + key); }
    static QQuickItem* part(QQuickItem* item, const char* name) {
        return item ? item->findChild<QQuickItem*>(name) : nullptr;
    }
    // Every visible text of the page area, in tree order.
    QStringList texts() const {
        QStringList out;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (!item->isVisible()) return;
            if (item->inherits("QQuickText")) out << item->property("text").toString();
            for (QQuickItem* child : item->childItems()) walk(child);
        };
        if (QQuickItem* area = one("page_area")) walk(area);
        return out;
    }
    void click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(qml.window(), Qt::LeftButton, {}, centre(item));
        QmlFixture::process(20);
    }
    static QPoint centre(QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    static QColor colour(QQuickItem* item) { return item ? item->property("color").value<QColor>() : QColor(); }

    SettingsWindow state;
    QmlFixture qml;
    QStringList sent;
};

struct Switch {
    const char* key;
    const char* property;
    const char* label;
};

// Every switch of the four pages: shown from its property with no key sent
// on opening, then a click flips the property and sends the key with the new
// value; a second click sends it back.
TEST_F(FeaturePages, EverySwitchShowsItsPropertyAndAClickWritesItAndSendsItsKey) {
    const struct {
        const char* page;
        const char* title;
        std::vector<Switch> switches;
    } pages[] = {
        {"clock_panel", "Clock Engine Settings",
         {{"clock-24h", "clock_24h", "24-Hour Military Format"},
          {"clock-show-seconds", "clock_show_seconds", "Show Live Seconds"},
          {"clock-show-ampm", "clock_show_ampm", "Show AM/PM Indicator (12h mode only)"},
          {"clock-blink-colon", "clock_blink_colon", "Flash Separator Colon (:)"},
          {"clock-show-weekday", "clock_show_weekday", "Display Day of the Week (e.g. MON)"},
          {"clock-show-date", "clock_show_date", "Display Calendar Date (e.g. JUN 1)"},
          {"clock-show-timer", "clock_show_timer", "Enable Timer Widget"},
          {"clock-show-stopwatch", "clock_show_stopwatch", "Enable Stopwatch Widget"}}},
        {"media", "Media Player",
         {{"media-show-waveform", "media_show_waveform", "Show Track Waveform"},
          {"media-pill-waveform", "media_pill_waveform", "Pill Media Waveform"},
          {"media-show-source", "media_show_source", "Display Source Tooltip"},
          {"media-adaptive-accent", "media_adaptive_accent", "Adaptive Accent Color"}}},
        {"capture", "Capture Studio",
         {{"capture-enabled", "capture_enabled", "Enable Capture Studio"},
          {"include-cursor", "include_cursor", "Include Cursor in Screenshots"},
          {"show-recording-indicator", "show_recording_indicator", "Show Recording Indicator"},
          {"mic-enabled", "mic_enabled", "Enable Microphone"},
          {"system-audio-enabled", "system_audio_enabled", "Capture System Audio"}}},
        {"shelf", "File Drop",
         {{"drop-enabled", "drop_enabled", "Enable File Drop Shelf"},
          {"drop-auto-expand", "drop_auto_expand", "Auto-Expand Notch on File Drop"},
          {"drop-open-after-drop", "drop_open_after_drop", "Open/Reveal File after Drop"}}},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        // Alternate values, so a row wired to its neighbour's property shows.
        bool v = true;
        for (const Switch& s : p.switches) {
            state.setProperty(s.property, v);
            v = !v;
        }
        sent.clear();
        open(p.page);
        EXPECT_EQ(one("page_title")->property("text").toString(), p.title);
        EXPECT_TRUE(sent.isEmpty()) << "opening sends nothing: " << sent.join(' ').toStdString();
        // Kept for looking at: the Capture Studio page has no control that opens it in the program.
        QDir().mkpath("qml-screenshots");
        qml.window()->grabWindow().save(QString("qml-screenshots/settings_page_%1.png").arg(p.page));
        for (const Switch& s : p.switches) {
            SCOPED_TRACE(s.key);
            QQuickItem* r = row(s.key);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->property("label").toString(), s.label);
            const bool before = state.property(s.property).toBool();
            EXPECT_EQ(r->property("checked").toBool(), before);
            // The master switch of captures must stay on for the rows after it.
            if (QString(s.key) == "capture-enabled" || QString(s.key) == "drop-enabled") continue;
            click(part(r, "toggle_area"));
            EXPECT_EQ(state.property(s.property).toBool(), !before);
            EXPECT_EQ(sent.takeLast(), QString(s.key) + (before ? "=false" : "=true"));
            click(part(r, "toggle_area"));
            EXPECT_EQ(state.property(s.property).toBool(), before);
            EXPECT_EQ(r->property("checked").toBool(), before) << "the link still follows";
            EXPECT_EQ(sent.takeLast(), QString(s.key) + (before ? "=true" : "=false"));
        }
        EXPECT_TRUE(sent.isEmpty()) << sent.join(' ').toStdString();
    }
}

TEST_F(FeaturePages, ClockEngineHasThreeCardsAndItsBackControlSendsNothing) {
    open("clock_panel");
    QStringList titles;
    for (QQuickItem* t : all("card_title")) titles << t->property("text").toString();
    EXPECT_EQ(titles, (QStringList{"Time Format & Display", "Date Format & Display", "Dashboard Widgets"}));
    // AM/PM stays switchable in 24-hour mode.
    state.set_clock_24h(true);
    QmlFixture::process(20);
    EXPECT_TRUE(row("clock-show-ampm")->isEnabled());
    EXPECT_TRUE(texts().contains("Back to Appearance"));
    click(one("clock_back_area"));
    EXPECT_EQ(state.get_current_page(), "appearance");
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(all("clock_back_area").isEmpty()) << "the page is gone";
}

// With a master switch off, the rows it governs are greyed out, keep their
// values and ignore clicks; turning it on restores them.
TEST_F(FeaturePages, MasterSwitchesGovernTheirRows) {
    const struct {
        const char* page;
        const char* master;
        const char* master_property;
        std::vector<const char*> governed;
    } cases[] = {
        {"capture", "capture-enabled", "capture_enabled",
         {"include-cursor", "show-recording-indicator", "mic-enabled", "system-audio-enabled"}},
        {"shelf", "drop-enabled", "drop_enabled", {"drop-auto-expand", "drop-open-after-drop"}},
    };
    state.set_mic_enabled(true);
    state.set_drop_auto_expand(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        state.setProperty(c.master_property, true);
        open(c.page);
        sent.clear();
        click(part(row(c.master), "toggle_area"));
        EXPECT_EQ(sent, QStringList{QString(c.master) + "=false"}) << "the master sends only its own key";
        for (const char* key : c.governed) {
            QQuickItem* r = row(key);
            EXPECT_FALSE(r->isEnabled()) << key;
            const bool was = r->property("checked").toBool();
            click(part(r, "toggle_area"));
            QmlFixture::process(250);  // past the track's fade
            EXPECT_EQ(r->property("checked").toBool(), was) << key;
            EXPECT_EQ(colour(part(r, "toggle_track")), QColor("#0FFFFFFF")) << "unlit even when on: " << key;
            EXPECT_EQ(colour(part(r, "toggle_label")), QColor("#4CFFFFFF")) << key;
        }
        EXPECT_EQ(sent.size(), 1) << "greyed rows send nothing";
        click(part(row(c.master), "toggle_area"));
        EXPECT_EQ(sent.last(), QString(c.master) + "=true");
        for (const char* key : c.governed) EXPECT_TRUE(row(key)->isEnabled()) << key;
    }
    open("capture");
    QmlFixture::process(250);
    EXPECT_DOUBLE_EQ(part(row("mic-enabled"), "toggle_knob")->x(), 18.0) << "mic stays on";
    EXPECT_EQ(colour(part(row("mic-enabled"), "toggle_track")), QColor("#00E5FF"));
}

TEST_F(FeaturePages, ShelfProvidersAskForTheirProviderAndFollowTheProperty) {
    open("shelf");
    const char* providers[] = {"localsend", "quickshare", "kdeconnect"};
    auto fills = [&] {
        QStringList out;
        for (const char* p : providers) out << colour(one(QStringLiteral("provider_") + p)).name(QColor::HexArgb);
        return out;
    };
    EXPECT_EQ(fills(), (QStringList{"#ff0066ff", "#0affffff", "#0affffff"})) << "LocalSend by default";
    // The buttons fill the row: natural widths plus equal shares, 8 px apart.
    double widths = 16;
    for (const char* p : providers) widths += one(QStringLiteral("provider_") + p)->width();
    EXPECT_NEAR(widths, one(QStringLiteral("provider_localsend"))->parentItem()->parentItem()->width(), 0.5);

    click(one("provider_kdeconnect"));
    EXPECT_EQ(sent, QStringList{"drop-default-provider=kdeconnect"});
    EXPECT_EQ(state.get_drop_default_provider(), "localsend") << "the page does not write the provider";
    EXPECT_EQ(fills()[0], "#ff0066ff") << "the highlight waits for the handler";
    state.set_drop_default_provider("kdeconnect");  // the handler, or the island's cycle
    QmlFixture::process(20);
    EXPECT_EQ(fills(), (QStringList{"#0affffff", "#0affffff", "#ff0066ff"}));
    click(one("provider_kdeconnect"));
    EXPECT_EQ(sent.last(), "drop-default-provider=kdeconnect") << "the selected one sends again";

    state.set_drop_default_provider("airdrop");  // a hand-edited file
    QmlFixture::process(20);
    EXPECT_EQ(fills(), (QStringList{"#0affffff", "#0affffff", "#0affffff"}));

    // Shelf off: dimmed, the selected fill paler, clicks ignored.
    state.set_drop_default_provider("quickshare");
    state.set_drop_enabled(false);
    QmlFixture::process(20);
    sent.clear();
    EXPECT_EQ(fills()[1], "#660066ff");
    for (const char* p : providers) {
        EXPECT_DOUBLE_EQ(one(QStringLiteral("provider_") + p)->opacity(), 0.4);
        click(one(QStringLiteral("provider_") + p));
    }
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(FeaturePages, ShelfSliderSendsEveryMoveWithinFiveToThirty) {
    state.set_drop_keep_max(50);  // a hand-edited file: kept, drawn at the end
    open("shelf");
    QQuickItem* slider = one("slider_row_drop-keep-max");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(part(slider, "slider_value")->property("text").toString(), "50") << "no unit";
    EXPECT_DOUBLE_EQ(slider->property("fill_width").toDouble(), 200.0);
    QQuickItem* track = part(slider, "slider_track");
    auto at = [&](double x) { return track->mapToScene(QPointF(x, 2.5)); };
    QTest::mousePress(qml.window(), Qt::LeftButton, {}, at(100).toPoint());
    for (double x : {-40.0, 100.0, 500.0}) {
        QMouseEvent move(QEvent::MouseMove, at(x), qml.window()->mapToGlobal(at(x)), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(qml.window(), &move);
    }
    // The release where the last move ended (no move of its own).
    QMouseEvent release(QEvent::MouseButtonRelease, at(500), qml.window()->mapToGlobal(at(500)), Qt::LeftButton,
                        Qt::NoButton, {});
    QCoreApplication::sendEvent(qml.window(), &release);
    QmlFixture::process(20);
    EXPECT_EQ(sent, (QStringList{"drop-keep-max=5", "drop-keep-max=18", "drop-keep-max=30"}));
    EXPECT_EQ(state.get_drop_keep_max(), 30);

    // Shelf off: a drag changes nothing.
    state.set_drop_enabled(false);
    QmlFixture::process(20);
    sent.clear();
    QTest::mousePress(qml.window(), Qt::LeftButton, {}, at(10).toPoint());
    QTest::mouseMove(qml.window(), at(60).toPoint());
    QTest::mouseRelease(qml.window(), Qt::LeftButton, {}, at(60).toPoint());
    QmlFixture::process(20);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(state.get_drop_keep_max(), 30);
}

TEST_F(FeaturePages, AboutShowsTheUpdateStateAndItsButtonAlwaysAsks) {
    open("system");
    EXPECT_EQ(one("about_version")->property("text").toString(), "v0.1.0 (Beta)");
    EXPECT_EQ(one("update_row_version")->property("text").toString(), "v0.1.0");
    const struct {
        bool available;
        const char* status;
        const char* button;
        double width;
        const char* line_colour;  // empty: no status line
        const char* dot;
    } cases[] = {
        {false, "", "Check now", 100, "", "#34C759"},
        {false, "Checking...", "Checking...", 100, "#34C759", "#34C759"},
        {true, "New version available: v0.2.0", "Download update", 125, "#FF9500", "#FF453A"},
        {false, "Up to date!", "Check now", 100, "#34C759", "#34C759"},
        {false, "Connection failed", "Check now", 100, "#FF453A", "#34C759"},  // a failure is never green
        {true, "", "Download update", 125, "", "#FF453A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        state.set_update_available(c.available);
        state.set_update_status(c.status);
        QmlFixture::process(20);
        EXPECT_EQ(one("about_update_label")->property("text").toString(), c.button);
        EXPECT_DOUBLE_EQ(one("about_update_button")->width(), c.width);
        EXPECT_EQ(colour(one("update_dot")), QColor(c.dot));
        const auto lines = all("update_status_line");
        ASSERT_EQ(lines.size(), *c.line_colour ? 1 : 0);
        if (!lines.isEmpty()) {
            EXPECT_EQ(lines[0]->property("text").toString(), c.status);
            EXPECT_EQ(colour(lines[0]), QColor(c.line_colour));
        }
        // The right group ends 30 px from the card's right edge either way.
        QQuickItem* group = one("update_right_group");
        EXPECT_NEAR(group->x() + group->width(), group->parentItem()->width() - 30, 0.5);
        sent.clear();
        click(one("about_update_area"));
        EXPECT_EQ(sent, QStringList{"check_for_updates"}) << "never disabled";
    }
}

TEST_F(FeaturePages, AnotherPageOpensAtItsTop) {
    qml.window()->resize(1000, 500);
    open("system");
    QObject* flick = one("page_area")->property("contentItem").value<QObject*>();
    ASSERT_NE(flick, nullptr);
    flick->setProperty("contentY", 300);
    open("shelf");
    EXPECT_DOUBLE_EQ(flick->property("contentY").toDouble(), 0.0);
}

TEST_F(FeaturePages, AboutLinksOpenTheSiteAddresses) {
    state.set_site_address("https://maker.example");
    open("system");
    click(one("link_changelog"));
    click(one("link_website"));
    click(one("link_feedback"));
    EXPECT_EQ(sent, (QStringList{"open https://maker.example#changelog", "open https://maker.example",
                                 "open https://maker.example/#feedback"}));
    // The pointer over a row tints it; leaving clears it.
    QQuickItem* website = one("link_website");
    QTest::mouseMove(qml.window(), centre(website));
    QmlFixture::process(20);
    EXPECT_EQ(colour(website), QColor("#07FFFFFF"));
    QTest::mouseMove(qml.window(), QPoint(5, 5));
    QmlFixture::process(20);
    EXPECT_EQ(colour(website).alpha(), 0);
    EXPECT_TRUE(texts().contains("Open Changelog"));
    EXPECT_TRUE(texts().contains("Send Feedback"));
}

}  // namespace
