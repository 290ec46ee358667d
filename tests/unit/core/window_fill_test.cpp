/*
 * Checks how settings, service state and instants of time turn into the properties of the island
 * and the settings window. Most tests change a few fields of a default settings record, run one
 * fill function on a new window object and read the properties back. Where both windows show a
 * setting, they are compared for the differences in rounding and scale. The clock tests build
 * their instants from fixed UTC dates, so the results do not depend on when they run.
 */
#include <climits>
#include <gtest/gtest.h>

#include <QMetaProperty>
#include <map>

#include "core/window_fill.h"
#include "services/services_state.h"
#include "settings/reader.h"
#include "settings/setting_keys.h"
#include "settings/settings.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"
#include "util/civil_time.h"

using namespace lumox;
using core::share_provider_label;

namespace {

TEST(InitialState, ShareProviderLabel) {
    const std::pair<const char*, const char*> cases[] = {
        {"quickshare", "Quick Share"}, {"kdeconnect", "KDE Connect"}, {"localsend", "LocalSend"},
        {"", "LocalSend"},             {"QuickShare", "LocalSend"},   {"kdeconnect ", "LocalSend"},
    };
    // The match is exact: a capital letter or a trailing space is enough to miss, and what misses
    // gets the LocalSend label. Only the label falls back; the stored provider reaches the island
    // unchanged.
    for (const auto& [provider, label] : cases) {
        EXPECT_EQ(share_provider_label(provider), label) << provider;
        settings::LumoxSettings s;
        s.drop.default_provider = provider;
        ui::VedudoWindow island;
        core::fill_island_from_settings(island, s);
        EXPECT_EQ(island.get_share_provider(), provider) << "the provider stays as stored";
        EXPECT_EQ(island.get_share_provider_label(), label);
    }
}

TEST(InitialState, ActiveCalendarCount) {
    struct Case {
        std::vector<std::string> ids;
        bool connected;
        int expected;
    } cases[] = {
        {{}, true, 1}, {{}, false, 0}, {{"a", "b", "c"}, false, 3}, {{"a", "b", "c"}, true, 3},
    };
    // An empty list counts as one calendar when connected, since the primary is then used, and as
    // none when not. A list with ids counts by its length in either state, so three ids give 3
    // even without a connection.
    for (const auto& c : cases) {
        EXPECT_EQ(core::active_calendar_count(c.ids, c.connected), c.expected);
        settings::LumoxSettings s;
        s.media.google_calendar_ids = c.ids;
        services::ServicesSnapshot snap = services::default_services_state();
        snap.calendar.connected = c.connected;
        ui::SettingsWindow w;
        core::fill_settings_window_from_settings(w, s, snap);
        EXPECT_EQ(w.get_calendar_active_count(), c.expected);
    }
}

// Decimal settings: the island keeps the value, the settings window's
// whole-number controls cut it toward zero.
TEST(InitialState, NumbersReachBothWindows) {
    // The fractions are picked to tell the roundings apart: 184.9 must become 184 and not 185, and
    // -3.5 must become -3, where rounding down would give -4. The opacity is stored in percent, so
    // 85 arrives as 0.85 in both windows.
    settings::LumoxSettings s;
    s.appearance.idle_width = 184.9f;
    s.appearance.notch_opacity = 85;
    s.widgets.clock_count = 2.7;
    s.appearance.border_radius = -3.5f;
    ui::VedudoWindow island;
    ui::SettingsWindow w;
    core::fill_island_from_settings(island, s);
    core::fill_settings_window_from_settings(w, s, services::default_services_state());
    EXPECT_FLOAT_EQ(static_cast<float>(island.get_idle_width()), 184.9f);
    // The pill starts at the idle width, which goes with its closed state below.
    EXPECT_FLOAT_EQ(static_cast<float>(island.get_pill_width()), 184.9f);
    EXPECT_EQ(w.get_idle_width(), 184);
    EXPECT_EQ(w.get_border_radius(), -3);
    EXPECT_FLOAT_EQ(static_cast<float>(island.get_notch_opacity()), 0.85f);
    EXPECT_FLOAT_EQ(static_cast<float>(w.get_appearance_opacity()), 0.85f);
    EXPECT_EQ(w.get_widgets_clock_count(), 2);
    EXPECT_EQ(island.get_pill_state(), "closed");
    EXPECT_FALSE(island.get_content_visible());
    // A flat line at height 16 across 344 units, the path before there is a waveform to draw.
    EXPECT_EQ(island.get_waveform_path_2(), "M 0 16 L 344 16");
    EXPECT_EQ(w.get_selected_widget_index(), 0);
}

// Every settings-window field mirrors its own setting: flip each boolean
// away from its default and see it arrive where it belongs.
TEST(InitialState, SettingsWindowMirrorsEachField) {
    settings::LumoxSettings s;
    // Negating the default keeps the test meaningful if a default changes: a field that is not
    // copied would still show the old value.
    s.tabs.calendar = !s.tabs.calendar;
    s.clock.mode_24h = !s.clock.mode_24h;
    s.sounds.unlock = !s.sounds.unlock;
    s.lumox_alert.monitor_keys = !s.lumox_alert.monitor_keys;
    s.capture.include_cursor = !s.capture.include_cursor;
    // Set to opposite values, so a clock switch filled from clock_enabled would come out false and
    // be noticed.
    s.widgets.stats_enabled = true;
    s.widgets.clock_enabled = false;
    s.shortcuts.quit_lumox = "Ctrl+Alt+Q";
    s.sounds.custom_capslock_off_path = "/tmp/off.wav";
    s.media.calendar_url = "https://example.org/cal.ics";
    ui::SettingsWindow w;
    core::fill_settings_window_from_settings(w, s, services::default_services_state());
    EXPECT_EQ(w.get_tab_calendar_enabled(), s.tabs.calendar);
    EXPECT_EQ(w.get_clock_24h(), s.clock.mode_24h);
    EXPECT_EQ(w.get_sound_unlock_enabled(), s.sounds.unlock);
    EXPECT_EQ(w.get_alert_monitor_keys(), s.lumox_alert.monitor_keys);
    EXPECT_EQ(w.get_include_cursor(), s.capture.include_cursor);
    EXPECT_TRUE(w.get_widgets_clock_enabled()) << "the clock widgets' switch follows stats_enabled";
    EXPECT_FALSE(w.get_widgets_stats_enabled());
    EXPECT_EQ(w.get_shortcut_quit_lumox(), "Ctrl+Alt+Q");
    EXPECT_EQ(w.get_custom_sound_capslock_off(), "/tmp/off.wav");
    EXPECT_EQ(w.get_media_calendar_url(), "https://example.org/cal.ics");
}

// The switch of a settings window key as the window holds it: its property,
// or its entry among the window's switches.
bool shown_switch(const ui::SettingsWindow& w, std::string_view key) {
    // An empty property name means that the window has no property of its own for the key; its
    // value is then kept among the switches, under a name derived from the key.
    const QByteArray property = w.switch_property(key);
    if (!property.isEmpty()) return w.property(property.constData()).toBool();
    return w.switches()->value(QString::fromStdString(settings::property_name_of(key))).toBool();
}

// The start values of every switch come from the field tables: each key
// shows on one bool property of its own (or among the switches), and a
// record with one switch flipped flips that one alone.
TEST(InitialState, EverySwitchKeyStartsFromItsOwnField) {
    // Remembers which key first claimed each property. emplace refuses a second claim, which is
    // how two switches wired to the same property are found, and the message then names both.
    std::map<QByteArray, std::string> owner;
    const ui::SettingsWindow probe;
    for (const settings::KeyedField& f : settings::keyed_fields()) {
        // Only plain on/off settings are covered; keys of a single clock widget are left out
        // because they belong to an instance and not to the section.
        if (f.kind != settings::KeyKind::flag || f.clock_instance) continue;
        const QByteArray property = probe.switch_property(f.key);
        if (property.isEmpty()) continue;
        const int index = probe.metaObject()->indexOfProperty(property.constData());
        ASSERT_GE(index, 0) << f.key;
        // A property of another type could still convert to bool when read and hide the wrong
        // wiring, so the type itself is checked.
        EXPECT_EQ(probe.metaObject()->property(index).metaType(), QMetaType::fromType<bool>()) << f.key;
        EXPECT_TRUE(owner.emplace(property, std::string(f.key)).second)
            << f.key << " and " << owner[property] << " both show on " << property.constData();
    }
    for (const settings::KeyedField& f : settings::keyed_fields()) {
        if (f.kind != settings::KeyKind::flag || f.clock_instance) continue;
        const bool flipped = !settings::flag_default(f.key);
        settings::Document doc;
        // The document holds this one field and nothing else, so the reader has to fill in each
        // other switch from its default.
        doc[std::string(f.section)][std::string(f.field)] = flipped;
        const auto read = settings::settings_from_json(doc);
        ASSERT_TRUE(read) << f.key;
        ui::SettingsWindow w;
        core::fill_settings_window_from_settings(w, *read.value, services::default_services_state());
        for (const settings::KeyedField& g : settings::keyed_fields()) {
            if (g.kind != settings::KeyKind::flag || g.clock_instance) continue;
            // Compares section and field, not the key: two keys may stand for the same stored
            // field, and then both are expected to flip.
            const bool same_field = g.section == f.section && g.field == f.field;
            EXPECT_EQ(shown_switch(w, g.key), same_field ? flipped : settings::flag_default(g.key))
                << g.key << " after " << f.key << " = " << flipped;
        }
    }
}

TEST(WidgetEditor, ShowsTheSelectedInstance) {
    settings::LumoxSettings s;
    ui::SettingsWindow w;
    // The list of instances is empty here, so slot 0 already shows a synthesised widget. The
    // values below are therefore its defaults, with an opacity of 0.85 and the size M.
    core::show_clock_instance_in_editor(w, s, 0);
    EXPECT_TRUE(w.get_widget_24h());
    EXPECT_TRUE(w.get_widget_show_seconds());
    EXPECT_TRUE(w.get_widget_show_ampm());
    EXPECT_TRUE(w.get_widget_show_percentage());
    EXPECT_EQ(w.get_widget_accent_color(), QColor("#FFFFFF"));
    EXPECT_EQ(w.get_widget_corner_radius(), 24);
    EXPECT_FLOAT_EQ(static_cast<float>(w.get_widgets_opacity()), 0.85f);
    EXPECT_EQ(w.get_widget_size(), "M");

    struct Case {
        double radius;
        int shown;
    } radii[] = {{12.9, 12}, {-0.5, 0}, {1e12, INT_MAX}, {-1e12, INT_MIN}};
    // The radius is cut toward zero, so 12.9 shows as 12 and -0.5 as 0. Values beyond the range of
    // int stop at its ends; converting 1e12 directly would be undefined behaviour in C++.
    for (const auto& c : radii) {
        settings::LumoxSettings r;
        r.widgets.clock_instances.resize(1);
        r.widgets.clock_instances[0].border_radius = c.radius;
        // Qt itself knows "pink" as a colour name, so the white below shows that names are not
        // accepted in this setting.
        r.widgets.clock_instances[0].cpu_color = "pink";
        // A size outside the usual ones is not corrected: the editor shows the text as stored.
        r.widgets.clock_instances[0].size = "XXL";
        core::show_clock_instance_in_editor(w, r, 0);
        EXPECT_EQ(w.get_widget_corner_radius(), c.shown) << c.radius;
        EXPECT_EQ(w.get_widget_accent_color(), QColor(Qt::white)) << "a colour that does not parse is white";
        EXPECT_EQ(w.get_widget_size(), "XXL");
    }

    // Slot 3 with two instances: the synthesised one, not instance 1.
    settings::LumoxSettings two;
    two.widgets.clock_instances.resize(2);
    two.widgets.clock_instances[1].size = "XL";
    two.widgets.stats_cpu_color = "#FF2D55";
    // Slot 3 lies past the two instances. The editor must neither stop at the last one, which
    // would show XL, nor go without a colour: it takes the section's stats_cpu_color.
    core::show_clock_instance_in_editor(w, two, 3);
    EXPECT_NE(w.get_widget_size(), "XL");
    EXPECT_EQ(w.get_widget_accent_color(), QColor("#FF2D55"));
    core::show_clock_instance_in_editor(w, two, -1);
    EXPECT_EQ(w.get_widget_accent_color(), QColor("#FF2D55")) << "a negative slot is beyond the list too";
    core::show_clock_instances_in_settings(w, two);
    // Card numbers count from 0 like the slots: card 1 shows the second instance, and card 4 is
    // already past the list.
    EXPECT_EQ(w.get_card_size_1(), "XL");
    EXPECT_EQ(w.get_card_color_4(), QColor("#FF2D55")) << "slots beyond the list come from the legacy fields";
}

TEST(CalendarRows, PaletteSelectionAndPrimary) {
    std::vector<services::CalendarInfo> calendars;
    // Nine calendars, one more than the palette has colours, so index 8 gets the first colour
    // again. Index 2 is the primary.
    for (int i = 0; i < 9; ++i) calendars.push_back({"id" + std::to_string(i), "Cal " + std::to_string(i), i == 2});
    auto rows = core::color_calendar_rows(calendars, {});
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[1].toMap()["color"].value<QColor>(), QColor("#FF453A"));
    EXPECT_EQ(rows[8].toMap()["color"].value<QColor>(), QColor("#0066FF")) << "the palette repeats after eight";
    for (int i = 0; i < 9; ++i) EXPECT_EQ(rows[i].toMap()["selected"].toBool(), i == 2) << "no ids: the primary";
    // With ids given, the primary is no longer selected for being primary. "ID1" does not select
    // "id1", because ids are compared with regard to case.
    rows = core::color_calendar_rows(calendars, {"id4", "id7", "ID1"});
    for (int i = 0; i < 9; ++i) EXPECT_EQ(rows[i].toMap()["selected"].toBool(), i == 4 || i == 7) << i;
    // Being primary and being selected are separate: this row keeps its mark though it is not
    // selected now.
    EXPECT_EQ(rows[2].toMap()["primary"].toBool(), true);
    EXPECT_EQ(rows[3].toMap()["name"].toString(), "Cal 3");
}

TEST(ClockPreview, Table) {
    struct Case {
        bool h24, seconds, ampm, weekday, date;
        std::int64_t instant;
        const char *time, *date_line;
    } cases[] = {
        {false, true, true, true, true, unix_from_utc(2026, 1, 5, 9, 5, 7), "9:05:07 AM", "MON JAN 5"},
        {false, false, true, false, true, unix_from_utc(2026, 1, 5, 12, 0, 0), "12:00 PM", "JAN 5"},
        {true, true, true, false, false, unix_from_utc(2026, 1, 5, 9, 5, 7), "09:05:07", ""},
        {true, false, false, true, false, unix_from_utc(2026, 1, 5, 23, 59, 0), "23:59", "MON"},
        {false, false, true, true, true, unix_from_utc(2026, 12, 16, 11, 0, 0), "11:00 AM", "WED DEC 16"},
    };
    // The 12-hour form drops the leading zero, 9:05:07, where the 24-hour form keeps it, 09:05:07.
    // AM or PM appears only in the 12-hour form, even when show_ampm is on, as the third row
    // shows, and noon reads 12:00 PM. Without weekday and date the second line is empty.
    for (const auto& c : cases) {
        settings::ClockSettings clock;
        clock.mode_24h = c.h24;
        clock.show_seconds = c.seconds;
        clock.show_ampm = c.ampm;
        clock.show_weekday = c.weekday;
        clock.show_date = c.date;
        ui::SettingsWindow w;
        core::write_clock_preview(w, clock, civil_from_unix(c.instant));
        EXPECT_EQ(w.get_preview_time_text(), c.time);
        EXPECT_EQ(w.get_preview_date_text(), c.date_line);
        // Runs the same options and instant through the island's own formatter, so the preview
        // cannot drift from what the island displays.
        const auto island = core::island_clock_texts(core::clock_options(clock), civil_from_unix(c.instant));
        EXPECT_EQ(w.get_preview_date_text().toStdString(), island.date_line) << "the island shows the same";
    }
}

TEST(IslandClock, WritesEveryClockProperty) {
    settings::ClockSettings clock;
    clock.mode_24h = false;
    clock.show_seconds = true;
    clock.show_ampm = true;
    clock.show_weekday = true;
    clock.show_date = true;
    ui::VedudoWindow v;
    // 21:05:09 is chosen because the texts and numbers differ: the text says 9:05:09 PM while the
    // hour property stays 21, and the seconds text is padded to "09" while the number is 9.
    core::write_island_clock(v, clock, civil_from_unix(unix_from_utc(2026, 1, 5, 21, 5, 9)));
    EXPECT_EQ(v.get_idle_clock_text(), "9:05:09 PM");
    EXPECT_EQ(v.get_clock_time_text(), "9:05:09 PM");
    EXPECT_EQ(v.get_date_text(), "MON JAN 5");
    EXPECT_EQ(v.get_clock_ampm_text(), "PM");
    EXPECT_EQ(v.get_clock_seconds_text(), "09");
    EXPECT_EQ(v.get_clock_hour(), 21);
    EXPECT_EQ(v.get_clock_minute(), 5);
    EXPECT_EQ(v.get_clock_second(), 9);
}

TEST(WorldClock, WritesTheCityProperties) {
    ui::VedudoWindow v;
    // 03:04 UTC on 1 July falls on different days: at UTC -4 it is 23:04 on 30 June, so that date
    // has to step back across a month. At UTC +10 it is already 13:04 on 1 July. The time text
    // uses the 12-hour form with AM or PM kept apart, while the hour property stays at 23.
    core::write_world_clock(v, unix_from_utc(2026, 7, 1, 3, 4, 0));
    EXPECT_EQ(v.get_world_ny_time(), "11:04");
    EXPECT_EQ(v.get_world_ny_ampm(), "PM");
    EXPECT_EQ(v.get_world_ny_date(), "Jun 30");
    EXPECT_EQ(v.get_world_ny_hour(), 23);
    EXPECT_EQ(v.get_world_ny_zone(), "UTC -4");
    // 5 hours 30 minutes ahead of UTC: the half hour moves the minute from 4 to 34, so offsets
    // cannot be handled as whole hours. The hour is padded to two digits here, unlike in the
    // island's own clock.
    EXPECT_EQ(v.get_world_del_time(), "08:34");
    EXPECT_EQ(v.get_world_del_minute(), 34);
    EXPECT_EQ(v.get_world_syd_zone(), "UTC +10");
    EXPECT_EQ(v.get_world_syd_date(), "Jul 1");
    EXPECT_EQ(v.get_world_sin_hour(), 11);
}

}  // namespace
