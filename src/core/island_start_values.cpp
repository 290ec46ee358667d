/*
 * Turns the stored appearance and hover settings into one plain set of values, then writes that
 * set to the island and the process-wide hover delays. Only the idle sides are limited on the way
 * in.
 */
#include "core/island_start_values.h"

#include <algorithm>
#include <cmath>

#include "settings/settings.h"
#include "settings/store.h"
#include "ui/vedudo_window.h"
#include "util/process_values.h"

namespace lumox::core {

float sane_idle_side(float side) {
    // NaN is tested first because it has no order against the limits, so std::clamp cannot bound
    // it. Infinity becomes 4096 and -5 becomes 0.
    if (std::isnan(side)) return 0;
    return std::clamp(side, 0.0f, kLargestIdleSide);
}

IslandStartValues island_start_values(const settings::LumoxSettings& s) {
    IslandStartValues v;
    const settings::AppearanceSettings& a = s.appearance;
    v.idle_width = sane_idle_side(a.idle_width);
    v.idle_height = sane_idle_side(a.idle_height);
    v.border_radius = a.border_radius;
    v.pill_offset_x = a.pill_offset;
    v.pill_offset_y = a.pill_y_offset;
    v.auto_hide = a.auto_hide;
    // A stored 85 becomes 0.85.
    v.notch_opacity = a.notch_opacity / 100.0f;
    v.shape = QString::fromStdString(a.shape);
    v.idle_pill_mode = QString::fromStdString(a.idle_pill_mode);
    v.idle_custom_name = QString::fromStdString(a.idle_custom_name);
    v.appearance_mode = QString::fromStdString(a.appearance_mode);
    v.hover_enabled = s.hover.enabled;
    v.hover_open_delay = s.hover.open_delay;
    v.hover_close_delay = s.hover.close_delay;
    return v;
}

IslandStartValues island_start_values() { return island_start_values(settings::load_settings()); }

void apply_island_start_values(ui::VedudoWindow& island, const IslandStartValues& v) {
    process::hover_open_delay = v.hover_open_delay;
    process::hover_close_delay = v.hover_close_delay;
    island.set_idle_width(v.idle_width);
    island.set_idle_height(v.idle_height);
    island.set_border_radius(v.border_radius);
    // The pill starts closed, so its drawn size and radius equal the idle ones. The pill offsets
    // are not written here: IslandRuntime's constructor copies them into its placement state.
    island.set_pill_width(v.idle_width);
    island.set_pill_height(v.idle_height);
    island.set_pill_radius(v.border_radius);
    island.set_auto_hide(v.auto_hide);
    island.set_notch_opacity(v.notch_opacity);
    island.set_pill_shape(v.shape);
    island.set_idle_pill_mode(v.idle_pill_mode);
    island.set_idle_custom_name(v.idle_custom_name);
    island.set_appearance_mode(v.appearance_mode);
    island.set_hover_enabled(v.hover_enabled);
    island.set_pill_state("closed");
}

}  // namespace lumox::core
