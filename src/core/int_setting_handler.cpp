// The number handler: the sliders of the settings pages and the Widget
// Studio's count.
#include <algorithm>
#include <array>
#include <string>

#include "core/pill_animation.h"
#include "core/setting_handler_steps.h"
#include "core/setting_handlers.h"
#include "core/window_fill.h"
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
    opacity,          // the settings window's background opacity (v / 100)
    open_delay,       // the process-wide hover delays (before the write)
    close_delay,
    instance_opacity,  // the selected clock widget's opacity (v / 100)
    instance_radius,   // the selected clock widget's corner radius
    clock_count,       // the desktop widgets and the five cards
};

struct IntKey {
    const char* key;
    const char* section;
    const char* field;
    Then then = Then::nothing;
    // The field reads only whole numbers of 0 or more; a negative value would
    // make the whole file unreadable, so it is stored as 0.
    bool unsigned_field = false;
};

constexpr std::array kIntKeys{
    IntKey{"border-radius", "appearance", "border_radius"},
    IntKey{"idle-width", "appearance", "idle_width"},
    IntKey{"idle-height", "appearance", "idle_height"},
    IntKey{"appearance-opacity", "appearance", "notch_opacity", Then::opacity},
    IntKey{"notch-opacity", "appearance", "notch_opacity"},
    IntKey{"inactive-opacity", "appearance", "inactive_opacity"},
    IntKey{"open-delay", "hover", "open_delay", Then::open_delay, true},
    IntKey{"close-delay", "hover", "close_delay", Then::close_delay, true},
    IntKey{"reserve-top-height", "advanced", "reserve_top_height", Then::nothing, true},
    IntKey{"advanced-reserve-top-height", "advanced", "reserve_top_height", Then::nothing, true},
    IntKey{"cal-width", "cal", "width"},
    IntKey{"cal-height", "cal", "height"},
    IntKey{"drop-keep-max", "drop", "keep_max", Then::nothing, true},
    IntKey{"widgets-opacity", "widgets", "opacity", Then::instance_opacity},
    IntKey{"widgets-stats-border-radius", "widgets", "border_radius", Then::instance_radius},
    IntKey{"widgets-clock-count", "widgets", "clock_count", Then::clock_count},
};

constexpr auto kKeyNames = [] {
    std::array<const char*, kIntKeys.size()> names{};
    for (std::size_t i = 0; i < kIntKeys.size(); ++i) names[i] = kIntKeys[i].key;
    return names;
}();

const IntKey* find_key(const QByteArray& key) {
    for (const IntKey& row : kIntKeys)
        if (key == row.key) return &row;
    return nullptr;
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

void apply(const SettingHandlerState& state, const IntKey& row, int value) {
    ui::SettingsWindow* window = state.settings.data();
    const int stored = row.unsigned_field ? std::max(value, 0) : value;
    switch (row.then) {
        case Then::instance_opacity:
            edit_selected_clock_widget(state, [&](settings::ClockInstanceSettings& c) { c.opacity = value / 100.0; });
            return;
        case Then::instance_radius:
            edit_selected_clock_widget(state, [&](settings::ClockInstanceSettings& c) { c.border_radius = value; });
            return;
        case Then::open_delay:
            process::hover_open_delay = static_cast<std::uint32_t>(stored);
            break;
        case Then::close_delay:
            process::hover_close_delay = static_cast<std::uint32_t>(stored);
            break;
        default:
            break;
    }
    settings::set_setting_number(row.section, row.field, stored);
    if (row.then == Then::opacity && window) window->set_appearance_opacity(value / 100.0);
    if (row.then == Then::clock_count) {
        run_widget_lifecycles(state);
        const settings::LumoxSettings current = settings::load_settings();
        if (window) show_clock_instances_in_settings(*window, current);
    }
}

}  // namespace

std::span<const char* const> int_setting_keys() { return kKeyNames; }

void on_int_setting_changed(const SettingHandlerState& state, const QString& key, int value) {
    const Stopwatch stopwatch;
    const std::string shown = key.toStdString() + " = " + std::to_string(value);
    log_line("[SETTINGS-LOG] on_int_setting_changed start: " + shown);
    const QByteArray bytes = key.toUtf8();
    island_step(state, bytes, value);
    if (const IntKey* row = find_key(bytes))
        apply(state, *row, value);
    else
        log_line("[Settings] Unknown int setting: " + shown);
    log_line("[SETTINGS-LOG] on_int_setting_changed completed in " + stopwatch.text());
}

}  // namespace lumox::core
