/*
 * Finds where each switch is shown and turns the widget page's actions into property changes and
 * setting callbacks. switch_property decides whether a flag lives in a named property or in the
 * switches map, both for the constructor that fills the map and for show_switch that updates it.
 * Widget actions that change a value set the property first and then raise the callback with the
 * settings key, so the page and the core's handler get the same value.
 */
#include "ui/settings_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "settings/clock_instances.h"
#include "settings/setting_keys.h"
#include "settings/settings.h"

namespace lumox::ui {
namespace {

// Switch keys whose property does not follow from the key.
constexpr std::array<std::pair<std::string_view, const char*>, 4> kNamedSwitches{{
    {"intelligence-always-on-charging", "always_on_charging"},
    {"intelligence-always-on-low-battery", "always_on_low_battery"},
    // The historical names of the two widget kind fields are crossed.
    {"widgets-clock-enabled", "widgets_stats_enabled"},
    {"widgets-stats-enabled", "widgets_clock_enabled"},
}};

QString from_view(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

SettingsWindow::SettingsWindow(QObject* parent) : QObject(parent), m_switches(new QQmlPropertyMap(this)) {
    for (const settings::KeyedField& f : settings::keyed_fields()) {
        // Flags of a clock instance or with a property of their own stay out of the map; testing
        // the kind first keeps std::get<bool> below off the defaults of other kinds.
        if (f.kind != settings::KeyKind::flag || f.clock_instance || !switch_property(f.key).isEmpty()) continue;
        m_switches->insert(from_view(settings::property_name_of(f.key)), std::get<bool>(f.def));
    }
}

QByteArray SettingsWindow::switch_property(std::string_view key) const {
    const QMetaObject* meta = metaObject();
    // The exceptions must come first: widgets-clock-enabled would otherwise match the existing
    // property widgets_clock_enabled, which shows the other field.
    for (const auto& [named, property] : kNamedSwitches)
        if (named == key) return property;
    QByteArray name = QByteArray::fromStdString(settings::property_name_of(key));
    if (meta->indexOfProperty(name.constData()) >= 0) return name;
    name += "_enabled";
    if (meta->indexOfProperty(name.constData()) >= 0) return name;
    return {};
}

void SettingsWindow::show_switch(std::string_view key, bool value) {
    const QByteArray property = switch_property(key);
    if (!property.isEmpty())
        setProperty(property.constData(), value);
    else
        m_switches->insert(from_view(settings::property_name_of(key)), value);
}

void SettingsWindow::store_clock_count(int count) {
    set_widgets_clock_count(count);
    invoke_int_setting_changed(QStringLiteral("widgets-clock-count"), count);
}

QString SettingsWindow::add_clock_widget() {
    // Read before switch_clock_widgets_on sets these same flags; afterwards it would always be
    // true.
    const bool on = get_widgets_enabled() && (get_widgets_clock_enabled() || get_widgets_stats_enabled());
    constexpr int most = static_cast<int>(settings::kMaxClockWidgets);
    // Off with 3 stored, shown is 0, the count becomes 1 and slot 0 is selected. On with 2, the
    // count becomes 3 and slot 2 is selected. On with 5, the switches are sent again and the
    // answer is empty.
    const int shown = on ? std::clamp(get_widgets_clock_count(), 0, most) : 0;
    if (!on) store_clock_count(1);
    switch_clock_widgets_on();
    if (shown >= most) return {};
    if (on) store_clock_count(shown + 1);
    set_selected_widget_kind(clock_widget_kind());
    set_selected_widget_index(shown);
    invoke_select_clock_widget(shown);
    return QStringLiteral("Clock widget %1 added").arg(shown + 1);
}

// Both properties are set before either callback, so a handler reading them finds both on.
void SettingsWindow::switch_clock_widgets_on() {
    set_widgets_enabled(true);
    set_widgets_clock_enabled(true);
    invoke_bool_setting_changed(QStringLiteral("widgets-enabled"), true);
    invoke_bool_setting_changed(QStringLiteral("widgets-stats-enabled"), true);
}

// Leaves widgets_enabled as it stands and does not send its key.
void SettingsWindow::clear_all_widgets() {
    set_widgets_clock_enabled(false);
    invoke_bool_setting_changed(QStringLiteral("widgets-stats-enabled"), false);
}

void SettingsWindow::reset_widget_defaults() {
    // A new clock widget's look, but a 12-hour clock without seconds (the
    // 24-hour and seconds flags are show_cpu and show_ram).
    settings::ClockInstanceSettings reset;
    reset.show_cpu = false;
    reset.show_ram = false;
    const QString accent = from_view(reset.cpu_color);
    const QString ram = from_view(reset.ram_color);
    const QString battery = from_view(reset.battery_color);
    const int radius = static_cast<int>(reset.border_radius);
    // The property takes the fraction, the callback a whole percent: 0.85 and 85. It is rounded
    // because in doubles 0.29 * 100 falls just under 29, which a plain cast would make 28.
    const int percent = static_cast<int>(std::lround(reset.opacity * 100));
    set_widget_24h(reset.show_cpu);
    invoke_bool_setting_changed(QStringLiteral("widgets-stats-show-cpu"), reset.show_cpu);
    set_widget_show_seconds(reset.show_ram);
    invoke_bool_setting_changed(QStringLiteral("widgets-stats-show-ram"), reset.show_ram);
    set_widget_show_ampm(reset.show_battery);
    invoke_bool_setting_changed(QStringLiteral("widgets-stats-show-battery"), reset.show_battery);
    set_widget_show_percentage(reset.show_percentage);
    invoke_bool_setting_changed(QStringLiteral("widgets-stats-show-percentage"), reset.show_percentage);
    set_widget_accent_color(QColor(accent));
    invoke_string_setting_changed(QStringLiteral("widgets-stats-cpu-color"), accent);
    set_widget_ram_color(QColor(ram));
    invoke_string_setting_changed(QStringLiteral("widgets-stats-ram-color"), ram);
    set_widget_battery_color(QColor(battery));
    invoke_string_setting_changed(QStringLiteral("widgets-stats-battery-color"), battery);
    set_widget_corner_radius(radius);
    invoke_int_setting_changed(QStringLiteral("widgets-stats-border-radius"), radius);
    set_widgets_opacity(reset.opacity);
    invoke_int_setting_changed(QStringLiteral("widgets-opacity"), percent);
}

// Sets no property and gathers no edits; what follows is up to the handler of this key.
void SettingsWindow::apply_widget_changes() {
    invoke_bool_setting_changed(QStringLiteral("widgets-enabled"), get_widgets_enabled());
}

}  // namespace lumox::ui
