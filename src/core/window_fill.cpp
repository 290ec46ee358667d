/*
 * Copies settings, calendar data and clock readings onto the properties of the island and the
 * settings window. The two fill functions write a broad set of properties from one settings value,
 * while the smaller writers cover a single area such as the clock, the preview, the clock widget
 * editor or the calendar rows. The island clock and its preview take their texts from the same
 * island_clock_texts call with the same options, which keeps them alike. Nothing is kept here
 * between calls: the results live in the window properties or are returned.
 */
#include "core/window_fill.h"

#include <QColor>
#include <QVariantMap>

#include "core/island_start_values.h"
#include "core/settings_calendar_tick.h"
#include "core/shortcut_actions.h"
#include "settings/clock_instances.h"
#include "settings/setting_keys.h"
#include "settings/store.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"
#include "util/color.h"
#include "util/numbers.h"
#include "util/time_format.h"
#include "util/qt_text.h"
#include "util/utf8.h"

namespace lumox::core {

namespace {

using util::q;

// fromRgba keeps the alpha byte; the QColor constructor that takes a QRgb would ignore it and make
// the colour opaque.
QColor to_qcolor(const std::string& text) { return QColor::fromRgba(parse_hex_color(text).argb()); }

}  // namespace

// The values are matched by position and all come from on/off settings, so a swapped pair would
// still compile. Keep this order in step with the fields of ClockOptions.
ClockOptions clock_options(const settings::ClockSettings& clock) {
    return {clock.mode_24h, clock.show_seconds, clock.show_ampm, clock.show_weekday, clock.show_date};
}

// Any other id, the empty one included, is labelled LocalSend. fill_island_from_settings passes
// the id on unchanged beside this label, so an unknown id keeps its own text in share_provider.
QString share_provider_label(const std::string& provider) {
    if (provider == "quickshare") return QStringLiteral("Quick Share");
    if (provider == "kdeconnect") return QStringLiteral("KDE Connect");
    return QStringLiteral("LocalSend");
}

// Besides the settings, this writes the island's running state: pill at idle size, progress 0,
// content hidden, state "closed". A call while a panel is open therefore writes the closed state
// over it.
void fill_island_from_settings(ui::VedudoWindow& v, const settings::LumoxSettings& s) {
    const auto& a = s.appearance;
    const auto& alert = s.lumox_alert;
    // Both sides are cleaned once and used twice, for the idle size and for the current pill size,
    // so the closed pill starts exactly at its idle size.
    const float idle_width = sane_idle_side(a.idle_width);
    const float idle_height = sane_idle_side(a.idle_height);
    v.set_idle_width(idle_width);
    v.set_alert_enabled(alert.enabled);
    // The island shows only these four monitors; the other four are the
    // settings window's alone.
    v.set_alert_monitor_charger_in(alert.monitor_charger_in);
    v.set_alert_monitor_low_battery(alert.monitor_low_battery);
    v.set_alert_monitor_camera(alert.monitor_camera);
    v.set_alert_monitor_caffeine(alert.monitor_caffeine);
    // This has no setting behind it; the fill puts it back to inactive.
    v.set_camera_active(false);
    v.set_always_on_charging_mode(q(s.intelligence.always_on_charging_mode));
    v.set_always_on_charging(s.intelligence.always_on_charging);
    v.set_always_on_low_battery(s.intelligence.always_on_low_battery);
    v.set_auto_hide(a.auto_hide);
    v.set_idle_height(idle_height);
    v.set_border_radius(a.border_radius);
    v.set_pill_shape(q(a.shape));
    v.set_idle_pill_mode(q(a.idle_pill_mode));
    v.set_idle_custom_name(q(a.idle_custom_name));
    v.set_appearance_mode(q(a.appearance_mode));
    // The setting is a percentage and the property a fraction: 85 becomes 0.85.
    v.set_notch_opacity(a.notch_opacity / 100.0);
    v.set_media_pill_waveform(s.media.pill_waveform);
    v.set_media_show_waveform(s.media.show_waveform);
    v.set_media_show_source(s.media.show_source);
    v.set_media_adaptive_accent(s.media.adaptive_accent);
    // The three wave paths start from the same flat line, so no earlier wave shape is left on
    // show.
    v.set_waveform_path_1(kFlatWavePath);
    v.set_waveform_path_2(kFlatWavePath);
    v.set_waveform_path_3(kFlatWavePath);
    v.set_hover_enabled(s.hover.enabled);
    v.set_tab_home_enabled(s.tabs.home);
    v.set_tab_media_enabled(s.tabs.media);
    v.set_tab_calendar_enabled(s.tabs.calendar);
    v.set_tab_clock_enabled(s.tabs.clock);
    v.set_tab_drop_enabled(s.tabs.drop);
    v.set_share_provider(q(s.drop.default_provider));
    v.set_share_provider_label(share_provider_label(s.drop.default_provider));
    v.set_tab_stats_enabled(s.tabs.stats);
    v.set_tab_caffeine_enabled(s.tabs.caffeine);
    v.set_tab_settings_enabled(s.tabs.settings);
    v.set_tab_battery_enabled(s.tabs.battery);
    // From here on the live pill geometry is written, which must agree with the "closed" state set
    // at the end: idle sides, the settings' radius and zero progress.
    v.set_pill_width(idle_width);
    v.set_pill_height(idle_height);
    v.set_pill_radius(a.border_radius);
    v.set_pill_progress(0.0);
    v.set_content_visible(false);
    v.set_pill_state(QStringLiteral("closed"));
}

void fill_settings_window_from_settings(ui::SettingsWindow& w, const settings::LumoxSettings& s,
                                        const services::ServicesSnapshot& snapshot) {
    // Every switch of the field tables, on its property or among the
    // window's switches (SettingsWindow::show_switch). The clock widget's
    // switches are the editor's, shown from the selected widget below.
    for (const settings::KeyedField& f : settings::keyed_fields())
        if (f.kind == settings::KeyKind::flag && !f.clock_instance)
            w.show_switch(f.key, std::get<bool>(settings::keyed_value(s, f)));

    // The island's appearance values again, but the settings window takes whole numbers for the
    // sides and the radius.
    const auto& a = s.appearance;
    w.set_accent_color(q(a.accent_color));
    w.set_pill_shape(q(a.shape));
    w.set_idle_pill_mode(q(a.idle_pill_mode));
    w.set_idle_custom_name(q(a.idle_custom_name));
    // The sliders and the preview show the size the island draws.
    w.set_idle_width(saturating_int(sane_idle_side(a.idle_width)));
    w.set_idle_height(saturating_int(sane_idle_side(a.idle_height)));
    w.set_border_radius(saturating_int(a.border_radius));
    // Percent to fraction as on the island: 85 becomes 0.85, here as a float.
    w.set_appearance_opacity(a.notch_opacity / 100.0f);
    w.set_appearance_mode(q(a.appearance_mode));
    show_clock_preview_in_settings(w, s);

    const auto& so = s.sounds;
    // Each sound path goes through one_line_outside_text first, so the property holds that result
    // and not necessarily the path exactly as stored.
    w.set_custom_sound_timer_complete(q(one_line_outside_text(so.custom_timer_complete_path)));
    w.set_custom_sound_stopwatch(q(one_line_outside_text(so.custom_stopwatch_path)));
    w.set_custom_sound_battery_low(q(one_line_outside_text(so.custom_battery_low_path)));
    w.set_custom_sound_charger_connected(q(one_line_outside_text(so.custom_charger_connected_path)));
    w.set_custom_sound_charger_disconnected(q(one_line_outside_text(so.custom_charger_disconnected_path)));
    w.set_custom_sound_capslock_on(q(one_line_outside_text(so.custom_capslock_on_path)));
    w.set_custom_sound_capslock_off(q(one_line_outside_text(so.custom_capslock_off_path)));
    w.set_custom_sound_unlock(q(one_line_outside_text(so.custom_unlock_path)));

    w.set_media_calendar_url(q(s.media.calendar_url));
    // The rows come from the calendars in the snapshot and the count below from the stored ids.
    // With three stored ids and an empty snapshot there are no rows, yet the count is 3.
    w.set_calendar_list(color_calendar_rows(snapshot.calendar.calendars, s.media.google_calendar_ids));
    w.set_calendar_active_count(active_calendar_count(s.media.google_calendar_ids, snapshot.calendar.connected));
    show_calendar_source_status(w, snapshot.calendar);

    const auto& d = s.drop;
    w.set_drop_keep_max(saturating_int(static_cast<double>(d.keep_max)));
    w.set_drop_default_provider(q(d.default_provider));

    show_shortcuts(w, s.shortcuts);

    w.set_always_on_charging_mode(q(s.intelligence.always_on_charging_mode));

    const auto& wi = s.widgets;
    w.set_widgets_opacity(wi.opacity);
    w.set_widgets_clock_count(saturating_int(wi.clock_count));
    // The selection and the editor must name the same widget, so both go to index 0 together.
    // Filling the window again moves the selection back to the first widget.
    w.set_selected_widget_index(0);
    // This also writes widgets_opacity, after the general value set above, so the opacity left on
    // show is that of the first clock instance.
    show_clock_instance_in_editor(w, s, 0);
    show_clock_instances_in_settings(w, s);

    // Held for the core and shown by no element.
    w.set_notch_color(q(a.notch_color));
    w.set_cal_width(saturating_int(s.cal.width));
    w.set_cal_height(saturating_int(s.cal.height));
    w.set_advanced_reserve_top_height(saturating_int(static_cast<double>(s.advanced.reserve_top_height)));
}

// The caller supplies both the options and the time, so no clock is read here. Texts and numbers
// all derive from one CivilTime and cannot fall on different sides of a minute or second change.
void write_island_clock(ui::VedudoWindow& v, const settings::ClockSettings& clock, const CivilTime& local) {
    const IslandClockTexts t = island_clock_texts(clock_options(clock), local);
    // One converted string serves two properties, the idle text and the clock's time text, which
    // therefore read the same.
    const QString time = q(t.time_text);
    v.set_idle_clock_text(time);
    v.set_date_text(q(t.date_line));
    v.set_clock_hour(t.hour);
    v.set_clock_minute(t.minute);
    v.set_clock_second(t.second);
    v.set_clock_ampm_text(q(t.ampm));
    v.set_clock_time_text(time);
    v.set_clock_seconds_text(q(t.seconds_text));
}

// Takes the clock options from load_settings at each call, not from a copy held by the caller.
void refresh_vedudo_clock(ui::VedudoWindow& island) {
    write_island_clock(island, settings::load_settings().clock, local_civil_time(unix_now()));
}

// All cities are computed from one instant. Each city has setters of its own name, so a macro
// pastes the code into them where a loop could not: code ny gives set_world_ny_time. The zone is
// converted with its explicit length, so no terminating zero is relied on.
void write_world_clock(ui::VedudoWindow& v, std::int64_t utc_seconds) {
    const auto cities = world_clock(utc_seconds);
    // The setters per city, in the table's order (ny, ldn, tky, del, syd,
    // par, dxb, sin).
#define LUMOX_WRITE_CITY(i, code)                                                    \
    v.set_world_##code##_time(q(cities[i].time));                                    \
    v.set_world_##code##_ampm(q(cities[i].ampm));                                    \
    v.set_world_##code##_date(q(cities[i].date));                                    \
    v.set_world_##code##_hour(cities[i].hour);                                       \
    v.set_world_##code##_minute(cities[i].minute);                                   \
    v.set_world_##code##_zone(QString::fromUtf8(cities[i].zone.data(), static_cast<int>(cities[i].zone.size())));
    // Index and code must stay paired as in the table world_clock returns. A swapped pair would
    // still compile and show one city's time under another's name.
    LUMOX_WRITE_CITY(0, ny)
    LUMOX_WRITE_CITY(1, ldn)
    LUMOX_WRITE_CITY(2, tky)
    LUMOX_WRITE_CITY(3, del)
    LUMOX_WRITE_CITY(4, syd)
    LUMOX_WRITE_CITY(5, par)
    LUMOX_WRITE_CITY(6, dxb)
    LUMOX_WRITE_CITY(7, sin)
#undef LUMOX_WRITE_CITY
}

// Takes the time as a parameter, so the preview can be written for a chosen moment;
// show_clock_preview_in_settings passes the present one.
void write_clock_preview(ui::SettingsWindow& w, const settings::ClockSettings& clock, const CivilTime& local) {
    // The preview shows the island clock's own texts, capitals and all.
    const IslandClockTexts t = island_clock_texts(clock_options(clock), local);
    w.set_preview_time_text(q(t.time_text));
    w.set_preview_date_text(q(t.date_line));
}

// Uses the clock options in s, not the stored ones as refresh_vedudo_clock does, so a caller can
// preview values it has not saved.
void show_clock_preview_in_settings(ui::SettingsWindow& w, const settings::LumoxSettings& s) {
    write_clock_preview(w, s.clock, local_civil_time(unix_now()));
}

void show_clock_instance_in_editor(ui::SettingsWindow& w, const settings::LumoxSettings& s, int index) {
    // A negative index counts as beyond the list: the synthesised instance.
    const std::size_t slot = index < 0 ? ~std::size_t{0} : static_cast<std::size_t>(index);
    // The copy is only read: editing the properties below does not change s.
    const auto inst = settings::clock_instance_or_default(s.widgets, slot);
    // A clock instance keeps its options in fields named for other things: show_cpu holds the
    // 24-hour switch, show_ram the seconds and show_battery the AM/PM mark. Likewise cpu_color is
    // the accent colour.
    w.set_widget_24h(inst.show_cpu);
    w.set_widget_show_seconds(inst.show_ram);
    w.set_widget_show_ampm(inst.show_battery);
    w.set_widget_show_percentage(inst.show_percentage);
    w.set_widget_accent_color(to_qcolor(inst.cpu_color));
    w.set_widget_ram_color(to_qcolor(inst.ram_color));
    w.set_widget_battery_color(to_qcolor(inst.battery_color));
    w.set_widget_corner_radius(saturating_int(inst.border_radius));
    // widgets_opacity is shared with the general widget setting, so showing another instance in
    // the editor changes it to that instance's value.
    w.set_widgets_opacity(static_cast<float>(inst.opacity));
    w.set_widget_size(q(inst.size));
}

// The card setters carry their number in the name, hence the macro. Its braces give each expansion
// a scope of its own for inst. A sixth card would need its own set of properties as well as
// another line here.
void show_clock_instances_in_settings(ui::SettingsWindow& w, const settings::LumoxSettings& s) {
#define LUMOX_FILL_CARD(i)                                                           \
    {                                                                                \
        const auto inst = settings::clock_instance_or_default(s.widgets, i);         \
        w.set_card_radius_##i(saturating_int(inst.border_radius));                   \
        w.set_card_color_##i(to_qcolor(inst.cpu_color));                             \
        w.set_card_show_ampm_##i(inst.show_battery);                                 \
        w.set_card_size_##i(q(inst.size));                                           \
    }
    // All five cards are written on each call, including those without an instance, which get the
    // default one; a removed widget's values do not linger on its card.
    LUMOX_FILL_CARD(0)
    LUMOX_FILL_CARD(1)
    LUMOX_FILL_CARD(2)
    LUMOX_FILL_CARD(3)
    LUMOX_FILL_CARD(4)
#undef LUMOX_FILL_CARD
}

// Keeps the order of calendars and returns one map per calendar. The keys are plain strings, so a
// renamed key must be changed wherever the rows are read; the compiler will not notice.
QVariantList color_calendar_rows(const std::vector<services::CalendarInfo>& calendars,
                                 const std::vector<std::string>& selected_ids) {
    static const char* const palette[8] = {"#0066FF", "#FF453A", "#34C759", "#FF9F0A",
                                           "#AF52DE", "#FFD60A", "#5AC8FA", "#FF3B80"};
    QVariantList rows;
    for (std::size_t i = 0; i < calendars.size(); ++i) {
        const auto& c = calendars[i];
        // With no stored choice the primary calendar counts as selected. Once any id is stored,
        // only listed calendars do: with ids {b}, calendar b is selected and a primary a is not.
        bool selected = c.primary;
        if (!selected_ids.empty()) {
            selected = false;
            for (const auto& id : selected_ids) selected = selected || id == c.id;
        }
        QVariantMap row;
        row.insert(QStringLiteral("id"), q(c.id));
        row.insert(QStringLiteral("name"), q(c.name));
        // The colour follows the position, not the id: the ninth calendar, index 8, gets 8 % 8 = 0
        // and so the first colour again. A different order of calendars changes their colours.
        row.insert(QStringLiteral("color"), QColor(palette[i % 8]));
        row.insert(QStringLiteral("primary"), c.primary);
        row.insert(QStringLiteral("selected"), selected);
        rows.push_back(row);
    }
    return rows;
}

// No stored choice counts as one calendar when connected, in line with the primary default in
// color_calendar_rows. Otherwise the stored ids are counted as they are, whether connected or not
// and without matching them to known calendars.
int active_calendar_count(const std::vector<std::string>& selected_ids, bool connected) {
    if (selected_ids.empty()) return connected ? 1 : 0;
    return saturating_int(static_cast<double>(selected_ids.size()));
}

}  // namespace lumox::core
