// The Sounds and Intelligence & Alerts pages in the whole settings window:
// values in from the window's properties, clicks out as its callbacks, and
// the rows and chips that come and go with those values.
#include <QColor>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include "support/qml_fixture.h"
#include "ui/settings_window.h"

using lumox::test::QmlFixture;
using lumox::test::visible_items_named;
using lumox::ui::SettingsWindow;

namespace {

// Lets the event loop run until pred holds (animations end), a few seconds at most.
template <class Pred>
bool until(Pred pred) {
    // The condition is tested before each round, so one that already holds costs no waiting. It is
    // evaluated once more for the result, so a predicate must be cheap to repeat and free of side
    // effects.
    for (int i = 0; i < 300 && !pred(); ++i) QmlFixture::process(10);
    return pred();
}

QString text_of(QQuickItem* item) { return item ? item->property("text").toString() : QString("<none>"); }
QColor color_of(QQuickItem* item) { return item ? item->property("color").value<QColor>() : QColor(); }

class Pages : public ::testing::Test {
protected:
    // The five callbacks write into one list, so a test can check the order of events across
    // different callbacks as well as their values. Settings are logged as "key=value", sound
    // requests as "verb id".
    Pages() : qml(lumox::test::kSettingsWindowUrl, &state) {
        state.on_bool_setting_changed([this](const QString& k, bool v) { sent << k + (v ? "=true" : "=false"); });
        state.on_string_setting_changed([this](const QString& k, const QString& v) { sent << k + "=" + v; });
        state.on_preview_sound([this](const QString& id) { sent << "preview " + id; });
        state.on_upload_sound([this](const QString& id) { sent << "upload " + id; });
        state.on_reset_sound([this](const QString& id) { sent << "reset " + id; });
        state.set_opened(true);
        qml.window()->resize(1100, 1500);  // every row in view
        qml.window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(qml.window()));
    }
    // Events are processed after the switch so that the new page's items are there before a test
    // looks them up.
    void open(const char* page) {
        state.set_current_page(page);
        QmlFixture::process(20);
    }
    // Demands exactly one visible match; none or several record a failure and give null. The rows
    // repeat the same inner names, so those must be looked up with the row as root, not from the
    // window.
    QQuickItem* one(const QString& name, QQuickItem* root = nullptr) const {
        const auto found = visible_items_named(root ? root : qml.window()->contentItem(), name);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.size() == 1 ? found[0] : nullptr;
    }
    // The point is in the item's own coordinates and is mapped to the scene for the mouse event; a
    // negative x stands for "the centre". The assertion leaves this helper only, so after a null
    // item the calling test goes on with its failure recorded.
    void click(QQuickItem* item, QPointF at = {-1, -1}) {
        ASSERT_NE(item, nullptr);
        if (at.x() < 0) at = QPointF(item->width() / 2, item->height() / 2);
        QTest::mouseClick(qml.window(), Qt::LeftButton, {}, item->mapToScene(at).toPoint());
        QmlFixture::process(20);
    }
    // Emptying the list on each read makes the next comparison cover just what was raised since
    // this one.
    QStringList take() {
        QStringList out = sent;
        sent.clear();
        return out;
    }

    // Must stay declared before qml, which is given its address on construction: members are built
    // in this order and destroyed in reverse, so the state outlives the window that uses it.
    SettingsWindow state;
    QmlFixture qml;
    QStringList sent;
};

// --- Sounds -----------------------------------------------------------------

struct RowView {
    // Only the row itself is held. Its inner items are looked up again on every call, so a view
    // stays usable while the reset button comes and goes, for as long as the row item lives.
    QQuickItem* row;
    QString second_line() const { return text_of(one("sound_second_line")); }
    QString upload_label() const { return text_of(one("sound_button_label", one("sound_upload"))); }
    bool has_reset() const { return !visible_items_named(row, "sound_reset_label").isEmpty(); }
    // Unlike the fixture's lookup of the same name, this one records no failure itself: it returns
    // null for no match or several, which text_of and color_of then turn into a mismatch. That
    // keeps it usable inside a polled condition.
    QQuickItem* one(const char* name, QQuickItem* root = nullptr) const {
        const auto found = visible_items_named(root ? root : row, name);
        return found.size() == 1 ? found[0] : nullptr;
    }
};

TEST_F(Pages, SoundsShowsEveryRowWithItsValues) {
    // These two values are set before the page opens and make the stopwatch and unlock rows the
    // exceptions in the table; the other rows are expected at their defaults.
    state.set_sound_stopwatch_enabled(false);
    state.set_custom_sound_unlock("/home/u/My Sounds/door.wav");
    open("sounds");
    EXPECT_EQ(text_of(one("page_title")), "Sounds");
    const struct {
        const char* id;
        const char* title;
        const char* second;
        bool on;
    } rows[] = {
        {"timer_complete", "Timer complete", "Plays when a countdown finishes.", true},
        {"stopwatch", "Stopwatch actions", "Plays when the stopwatch starts or stops.", false},
        {"battery_low", "Battery low", "Plays when Lumox detects a low battery warning.", true},
        {"charger_connected", "Charger connected", "Plays when power is connected.", true},
        {"charger_disconnected", "Charger disconnected", "Plays when power is removed.", true},
        {"capslock_on", "Caps Lock on", "Plays when Caps Lock is enabled.", true},
        {"capslock_off", "Caps Lock off", "Plays when Caps Lock is disabled.", true},
        {"unlock", "Screen unlock", "Custom sound: /home/u/My Sounds/door.wav", true},
    };
    // Starts below zero so that the first row also passes the strict "further down than the last"
    // check.
    qreal last_y = -1;
    for (const auto& r : rows) {
        // Names the row in failures raised inside the lookup helper, whose own message gives just
        // the item name.
        SCOPED_TRACE(r.id);
        RowView v{one(QStringLiteral("sound_row_") + r.id)};
        ASSERT_NE(v.row, nullptr);
        EXPECT_EQ(v.row->height(), 80);
        const qreal y = v.row->mapToScene(QPointF(0, 0)).y();
        EXPECT_GT(y, last_y) << "rows stand in table order";
        last_y = y;
        EXPECT_EQ(text_of(v.one("sound_title")), r.title);
        EXPECT_EQ(v.second_line(), r.second);
        // The knob travels 16 px: x is 2 when off and 18 when on.
        EXPECT_EQ(v.one("sound_knob")->x(), r.on ? 18 : 2);
        const bool custom = std::string(r.id) == "unlock";
        EXPECT_EQ(v.upload_label(), custom ? "Replace" : "Upload");
        EXPECT_EQ(v.has_reset(), custom);
        // The reset button accounts for the 74 px difference (274 - 200). As the right edge is
        // fixed, the extra width extends to the left.
        EXPECT_EQ(v.one("sound_controls")->width(), custom ? 274 : 200);
        // Eight-digit colours are alpha first in Qt: #7FFFFFFF is white at 127/255, about half
        // opacity.
        EXPECT_EQ(color_of(v.one("sound_second_line")), QColor(custom ? "#00E5FF" : "#7FFFFFFF"));
        // The controls end 30 px from the row's right edge.
        QQuickItem* controls = v.one("sound_controls");
        EXPECT_EQ(controls->x() + controls->width(), v.row->width() - 30);
    }
}

TEST_F(Pages, SoundsControlsRaiseTheirCallbacks) {
    state.set_custom_sound_capslock_off("/x/off.mp3");
    open("sounds");
    RowView stopwatch{one("sound_row_stopwatch")}, off{one("sound_row_capslock_off")};
    // The click changes the window's own flag as well as raising the callback, so the getter is
    // checked without anything being set back. The second click returns the flag to its start, and
    // both new values are sent.
    click(stopwatch.one("sound_switch_area"));
    EXPECT_FALSE(state.get_sound_stopwatch_enabled());
    click(stopwatch.one("sound_switch_area"));
    EXPECT_TRUE(state.get_sound_stopwatch_enabled());
    // A row whose own switch is off stays usable.
    click(off.one("sound_switch_area"));
    click(off.one("sound_button_area", off.one("sound_preview")));
    click(off.one("sound_button_area", off.one("sound_upload")));
    click(off.one("sound_reset_area"));
    // Two spellings are in play: the switch sends a settings key with dashes (sound-capslock-off),
    // while preview, upload and reset send the sound's id with an underscore (capslock_off).
    EXPECT_EQ(take(), (QStringList{"sound-stopwatch=false", "sound-stopwatch=true", "sound-capslock-off=false",
                                   "preview capslock_off", "upload capslock_off", "reset capslock_off"}));
    // Polled, because the knob may still be sliding when the flag has already changed.
    EXPECT_TRUE(until([&] { return off.one("sound_knob")->x() == 2; })) << "the knob follows the window's flag";
}

TEST_F(Pages, SoundsMasterSwitchDimsAndSilencesEveryRow) {
    // Gives this row a reset button to click and a second line that would be cyan if the row were
    // active.
    state.set_custom_sound_timer_complete("/x/t.wav");
    open("sounds");
    click(one("toggle_area", one("sounds_master")));
    EXPECT_FALSE(state.get_sounds_enabled());
    // Also empties the list, so the empty result further down proves that the four clicks on the
    // inactive row sent nothing.
    EXPECT_EQ(take(), QStringList{"sounds-enabled=false"});
    RowView timer{one("sound_row_timer_complete")};
    // The dimmed parts are white at different opacities: 0x66 is 40 % for the title, 0x3F about 25
    // % for the second line, 0x4C about 30 % for the reset label and 0x33 20 % for the knob.
    EXPECT_EQ(color_of(timer.one("sound_title")), QColor("#66FFFFFF"));
    EXPECT_EQ(color_of(timer.one("sound_second_line")), QColor("#3FFFFFFF")) << "not cyan while inactive";
    EXPECT_EQ(color_of(timer.one("sound_reset_label")), QColor("#4CFFFFFF"));
    EXPECT_EQ(color_of(timer.one("sound_knob")), QColor("#33FFFFFF"));
    EXPECT_EQ(timer.one("sound_knob")->x(), 18) << "the knob keeps the row's own state";
    click(timer.one("sound_switch_area"));
    click(timer.one("sound_button_area", timer.one("sound_preview")));
    click(timer.one("sound_button_area", timer.one("sound_upload")));
    click(timer.one("sound_reset_area"));
    EXPECT_EQ(take(), QStringList{}) << "an inactive row ignores every click";
    // The master switch leaves the row's own flag alone, which is why the track can light up again
    // below without the row being touched.
    EXPECT_TRUE(state.get_sound_timer_complete_enabled());
    click(one("toggle_area", one("sounds_master")));
    EXPECT_EQ(take(), QStringList{"sounds-enabled=true"});
    EXPECT_TRUE(until([&] { return color_of(timer.one("sound_track")) == QColor("#00E5FF"); }));
}

TEST_F(Pages, SoundsRowFollowsItsCustomSoundAndNotice) {
    open("sounds");
    RowView row{one("sound_row_battery_low")};
    QQuickItem* sw = row.one("sound_switch");
    // Scene coordinates are needed here: the controls block itself moves and widens, so positions
    // relative to it would hide the shift being measured.
    const qreal switch_x = sw->mapToScene(QPointF(0, 0)).x();
    const qreal preview_x = row.one("sound_preview")->mapToScene(QPointF(0, 0)).x();

    // A path longer than 450 px is cut at its end.
    const QString long_path = "/home/u/" + QString("very long folder name/").repeated(20) + "bell.wav";
    // The path has 8 + 20 * 22 + 8 = 456 characters, far more than 450 px can show.
    state.set_custom_sound_battery_low(long_path);
    // Measured anew on each poll. The wait below asks for the label and the position together,
    // since the text can change before the layout has moved by the 74 px of the reset button.
    const auto preview_at = [&] { return row.one("sound_preview")->mapToScene(QPointF(0, 0)).x(); };
    // The row lays itself out again when the page's state reaches it.
    EXPECT_TRUE(until([&] { return row.upload_label() == "Replace" && preview_at() == preview_x - 74; }));
    EXPECT_TRUE(row.has_reset());
    EXPECT_EQ(row.upload_label(), "Replace");
    // The text property keeps the full path; the cut affects just what is drawn, which the
    // truncated flag reports.
    EXPECT_EQ(row.second_line(), "Custom sound: " + long_path);
    EXPECT_LE(row.one("sound_second_line")->width(), 450);
    EXPECT_TRUE(row.one("sound_second_line")->property("truncated").toBool());
    EXPECT_FALSE(row.one("sound_title")->property("truncated").toBool());
    EXPECT_EQ(sw->mapToScene(QPointF(0, 0)).x(), switch_x) << "the switch keeps its place";

    // A single blank is a custom sound too.
    state.set_custom_sound_battery_low(" ");
    // Two blanks follow the colon: one belongs to the prefix, the other is the path itself, so the
    // path is not trimmed before it is judged or shown.
    EXPECT_TRUE(until([&] { return row.second_line() == "Custom sound:  "; }));
    EXPECT_EQ(row.second_line(), "Custom sound:  ");
    EXPECT_TRUE(row.has_reset());

    // A refused upload shows on its own row only, in red, until it is cleared.
    state.set_sound_notice_id("battery_low");
    state.set_sound_notice("\"notes.txt\" is not an MP3 or WAV file: not used.");
    EXPECT_TRUE(until([&] { return row.second_line() == "\"notes.txt\" is not an MP3 or WAV file: not used."; }));
    EXPECT_EQ(row.second_line(), "\"notes.txt\" is not an MP3 or WAV file: not used.");
    EXPECT_EQ(color_of(row.one("sound_second_line")), QColor("#FF453A"));
    RowView other{one("sound_row_unlock")};
    EXPECT_EQ(other.second_line(), "Plays when the PC unlocks.");
    state.set_sound_notice("");
    state.set_custom_sound_battery_low("");
    EXPECT_TRUE(until([&] { return row.upload_label() == "Upload" && preview_at() == preview_x; }));
    EXPECT_FALSE(row.has_reset());
    EXPECT_EQ(row.second_line(), "Plays when Lumox detects a low battery warning.");
}

// --- Intelligence & Alerts ----------------------------------------------------

const char* const kChips[][2] = {
    {"alert-monitor-charger-in", "Charger Connected"}, {"alert-monitor-charger-out", "Charger Unplugged"},
    {"alert-monitor-low-battery", "Low Battery Alert"}, {"alert-monitor-unlock", "PC Unlock Event"},
    {"alert-monitor-bluetooth", "Bluetooth Connection"}, {"alert-monitor-keys", "Key Overlay"},
    {"alert-monitor-camera", "Camera Active"},          {"alert-monitor-caffeine", "Caffeine Active"},
};

TEST_F(Pages, AlertChipsStandInTwoColumnsAndShowTheirFlags) {
    state.set_alert_monitor_camera(false);
    open("intelligence");
    EXPECT_EQ(text_of(one("page_title")), "Intelligence & Alerts");
    QQuickItem* grid = one("monitor_grid");
    ASSERT_NE(grid, nullptr);
    qreal left_w = 0, right_x = 0;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(kChips[i][0]);
        QQuickItem* chip = one(QStringLiteral("chip_") + kChips[i][0]);
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(text_of(one("chip_label", chip)), kChips[i][1]);
        // The chips fill the grid row by row: chip i stands in row i / 2 and column i % 2, with a
        // pitch of 38 px height plus a 10 px gap. Chip 5, for example, is in row 2 at y = 96, in
        // the right column.
        EXPECT_EQ(chip->y(), (i / 2) * 48);
        EXPECT_EQ(chip->height(), 38);
        if (i % 2 == 0) {
            EXPECT_EQ(chip->x(), 0);
            // The first chip of the column sets the width that the later ones are compared with;
            // the right column does the same with its x.
            if (i == 0) left_w = chip->width();
            EXPECT_EQ(chip->width(), left_w) << "a column's chips share its width";
        } else {
            if (i == 1) right_x = chip->x();
            EXPECT_EQ(chip->x(), right_x);
            EXPECT_EQ(chip->x() + chip->width(), grid->width()) << "the two columns fill the grid";
        }
        // Index 6 is the camera chip, the one flag turned off above.
        const bool on = i != 6;
        // The marker is found in both states; what tells them apart is its item property, which is
        // null while there is no dot.
        EXPECT_EQ(one("chip_marker", chip)->property("item").value<QObject*>() != nullptr, on) << "the dot";
        EXPECT_EQ(color_of(one("chip_label", chip)), QColor(on ? "#FFFFFF" : "#99FFFFFF"));
        // The label keeps this x with or without the dot, so toggling does not shift the text.
        EXPECT_EQ(one("chip_label", chip)->x(), 40);
    }
    EXPECT_EQ(right_x, left_w + 10);
}

TEST_F(Pages, AlertChipsFlipTheirFlagAndSendTheNewValue) {
    open("intelligence");
    // The engine switch off leaves the chips working.
    click(one("toggle_area", one("alert_engine")));
    EXPECT_FALSE(state.get_alert_enabled());
    QQuickItem* keys = one("chip_alert-monitor-keys");
    // Both points lie at half the 38 px height, near opposite ends, to show that the whole capsule
    // takes clicks. Together they turn the flag off and on again, hence the true value expected
    // below.
    click(keys, QPointF(20, 19));                     // the indicator
    click(keys, QPointF(keys->width() - 5, 19));      // the empty end of the capsule
    QQuickItem* bt = one("chip_alert-monitor-bluetooth");
    click(bt);
    EXPECT_EQ(take(), (QStringList{"alert-enabled=false", "alert-monitor-keys=false", "alert-monitor-keys=true",
                                   "alert-monitor-bluetooth=false"}));
    EXPECT_TRUE(state.get_alert_monitor_keys());
    EXPECT_FALSE(state.get_alert_monitor_bluetooth());
    // The fill of a chip that is off: white at 5/255. One that is on has a green fill at 20/255,
    // as checked for the camera below.
    EXPECT_EQ(color_of(one("chip_capsule", bt)), QColor("#05FFFFFF"));

    // A flag set from outside restyles the chip and sends nothing.
    state.set_alert_monitor_camera(false);
    QmlFixture::process(20);
    QQuickItem* camera = one("chip_alert-monitor-camera");
    EXPECT_EQ(one("chip_marker", camera)->property("item").value<QObject*>(), nullptr);
    // Qt::transparent is black with zero alpha, and the comparison includes the colour channels,
    // so a fully transparent white would not match.
    EXPECT_EQ(color_of(one("chip_indicator", camera)), QColor(Qt::transparent));
    state.set_alert_monitor_camera(true);
    QmlFixture::process(20);
    EXPECT_NE(one("chip_marker", camera)->property("item").value<QObject*>(), nullptr);
    EXPECT_EQ(color_of(one("chip_capsule", camera)), QColor("#1400FF88"));
    EXPECT_EQ(take(), QStringList{});
}

TEST_F(Pages, AlwaysOnSwitchesAndModeButtons) {
    open("intelligence");
    click(one("toggle_area", one("always_on_charging")));
    click(one("toggle_area", one("always_on_low_battery")));
    // The two switches start from opposite defaults, so the pair covers turning on and turning
    // off.
    EXPECT_TRUE(state.get_always_on_charging());
    EXPECT_FALSE(state.get_always_on_low_battery());
    EXPECT_EQ(take(), (QStringList{"intelligence-always-on-charging=true", "intelligence-always-on-low-battery=false"}));

    const QColor lit("#0066FF"), dim("#0AFFFFFF");
    // Reads the three fills in the fixed order bolt, pct, battery, looking the buttons up again on
    // each call.
    auto fills = [&] {
        QList<QColor> out;
        for (const char* m : {"mode_bolt", "mode_pct", "mode_battery"}) out << color_of(one(m));
        return out;
    };
    EXPECT_EQ(fills(), (QList<QColor>{lit, dim, dim}));
    // A click only asks; the highlight moves when the mode is set back.
    click(one("mode_pct"));
    // Bolt is already the current mode, and clicking it still sends the request. Unlike the
    // switches above, these buttons leave the state unchanged, so whoever handles the callback has
    // to set the mode for the highlight to move.
    click(one("mode_bolt"));
    EXPECT_EQ(take(), (QStringList{"intelligence-always-on-charging-mode=pct",
                                   "intelligence-always-on-charging-mode=bolt"}));
    EXPECT_EQ(fills(), (QList<QColor>{lit, dim, dim}));
    state.set_always_on_charging_mode("battery");
    QmlFixture::process(20);
    EXPECT_EQ(fills(), (QList<QColor>{dim, dim, lit}));
    state.set_always_on_charging_mode("");
    QmlFixture::process(20);
    EXPECT_EQ(fills(), (QList<QColor>{dim, dim, dim})) << "an unknown mode lights none";

    // The three buttons fill the row with two 8 px gaps.
    QQuickItem *first = one("mode_bolt"), *last = one("mode_battery");
    // Subtracting the first button's x removes any offset of the row; the chip grid serves as the
    // measure of the page's content width.
    EXPECT_EQ(last->x() + last->width() - first->x(), one("monitor_grid")->width());
    EXPECT_EQ(first->height(), 34);
}

}  // namespace
