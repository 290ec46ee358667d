#include "ui/settings_window.h"

#include <array>
#include <utility>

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
        if (f.kind != settings::KeyKind::flag || f.clock_instance || !switch_property(f.key).isEmpty()) continue;
        m_switches->insert(from_view(settings::property_name_of(f.key)), std::get<bool>(f.def));
    }
}

QByteArray SettingsWindow::switch_property(std::string_view key) const {
    const QMetaObject* meta = metaObject();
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

}  // namespace lumox::ui
