// The number handler: the sliders of the settings pages and the Widget
// Studio's count.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/pill_animation.h"
#include "core/setting_handler_steps.h"
#include "core/setting_handlers.h"
#include "core/window_fill.h"
#include "settings/setting_keys.h"
#include "settings/store.h"
#include "settings/writer.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"
#include "util/elapsed.h"
#include "util/log.h"
#include "util/process_values.h"

namespace lumox::core {
namespace {

enum class Then {
    nothing,
    opacity,           // the settings window's background opacity (v / 100)
    open_delay,        // the process-wide hover delays (before the write)
    close_delay,
    instance_percent,  // a fraction of the selected clock widget (v / 100)
    clock_count,       // the desktop widgets and the five cards
};

// The keys that do more than write their field (the field tables name the
// field of every key, and whether it reads only 0 or more).
struct IntEffect {
    const char* key;
    Then then;
};

constexpr std::array kIntEffects{
    IntEffect{"appearance-opacity", Then::opacity},
    IntEffect{"open-delay", Then::open_delay},
    IntEffect{"close-delay", Then::close_delay},
    IntEffect{"widgets-opacity", Then::instance_percent},
    IntEffect{"widgets-clock-count", Then::clock_count},
};

Then effect_of(std::string_view key) {
    for (const IntEffect& row : kIntEffects)
        if (key == row.key) return row.then;
    return Then::nothing;
}

// The pill sliders and the opacity slider change the island before anything
// is written. The pill's size is written to the island only while it rests
// closed: an open or moving pill keeps its size, and the animation takes the
// new idle size when it next closes.
void island_step(const SettingHandlerState& state, const QByteArray& key, int value) {
    ui::VedudoWindow* island = state.island.data();
    if (!island) return;
    const float v = static_cast<float>(value);
    if (key == "appearance-opacity") {
        island->set_notch_opacity(v / 100.0);
        return;
    }
    PillGeometry idle{static_cast<float>(island->get_idle_width()), static_cast<float>(island->get_idle_height()),
                      0};
    const float radius = static_cast<float>(island->get_border_radius());
    if (key == "border-radius") {
        island->set_border_radius(v);
        idle.radius = v;
    } else if (key == "idle-width") {
        island->set_idle_width(v);
        idle.width = v;
        idle.radius = std::max(std::min(radius, idle.height / 2), 0.0f);
    } else if (key == "idle-height") {
        island->set_idle_height(v);
        idle.height = v;
        idle.radius = std::max(std::min(radius, v / 2), 0.0f);
    } else {
        return;
    }
    PillAnimation* animation = state.pill_animation;
    const bool resting = !animation || (animation->phase == 0 && !animation->running());
    if (animation) {
        animation->idle_target = idle;
        if (animation->phase == 0) animation->current = idle;
    }
    if (!resting) return;
    if (key == "border-radius") island->set_pill_radius(v);
    if (key == "idle-width") island->set_pill_width(v);
    if (key == "idle-height") island->set_pill_height(v);
}

void apply(const SettingHandlerState& state, const settings::KeyedField& field, int value) {
    ui::SettingsWindow* window = state.settings.data();
    // A negative value in a field that reads only whole numbers of 0 or more
    // would make the whole file unreadable, so it is stored as 0.
    const int stored = field.whole_unsigned ? std::max(value, 0) : value;
    const Then then = effect_of(field.key);
    if (field.clock_instance) {
        const double v = then == Then::instance_percent ? value / 100.0 : value;
        edit_selected_clock_widget(
            state, [&](settings::ClockInstanceSettings& c) { settings::set_instance_field(c, field, v); });
        return;
    }
    switch (then) {
        case Then::open_delay:
            process::hover_open_delay = static_cast<std::uint32_t>(stored);
            break;
        case Then::close_delay:
            process::hover_close_delay = static_cast<std::uint32_t>(stored);
            break;
        default:
            break;
    }
    settings::set_setting_number(field.section, field.field, stored);
    if (then == Then::opacity && window) window->set_appearance_opacity(value / 100.0);
    if (then == Then::clock_count) {
        run_widget_lifecycles(state);
        const settings::LumoxSettings current = settings::load_settings();
        if (window) show_clock_instances_in_settings(*window, current);
    }
}

}  // namespace

std::span<const char* const> int_setting_keys() { return settings::key_names(settings::KeyKind::number); }

void on_int_setting_changed(const SettingHandlerState& state, const QString& key, int value) {
    const Stopwatch stopwatch;
    const std::string shown = key.toStdString() + " = " + std::to_string(value);
    log_line("[SETTINGS-LOG] on_int_setting_changed start: " + shown);
    const QByteArray bytes = key.toUtf8();
    island_step(state, bytes, value);
    if (const settings::KeyedField* field =
            settings::find_keyed_field(std::string_view(bytes.constData(), bytes.size()), settings::KeyKind::number))
        apply(state, *field, value);
    else
        log_line("[Settings] Unknown int setting: " + shown);
    log_line("[SETTINGS-LOG] on_int_setting_changed completed in " + stopwatch.text());
}

}  // namespace lumox::core
