#pragma once
// The appearance and hover values the island starts with.
#include <QString>
#include <cstdint>

#include "ui/fwd.h"

namespace lumox::settings {
struct LumoxSettings;
}

namespace lumox::core {

// The largest idle pill side the island draws. The file may hold any number
// (a hand-edited 1e9, or 1e39, which reads as infinity); the island window is
// sized from it and X11 takes no window beyond 32767 px, so a larger side is
// drawn at this one and a negative one at 0. The file keeps its number until
// the user moves that slider.
constexpr float kLargestIdleSide = 4096;
float sane_idle_side(float side);

// Defaults: those of the settings sections.
struct IslandStartValues {
    float idle_width = 184;
    float idle_height = 36;
    float border_radius = 9;
    float pill_offset_x = 0;
    float pill_offset_y = 0;
    bool auto_hide = false;
    float notch_opacity = 1.0f;  // 0..1 (the setting is a percentage)
    QString shape = "curved";
    QString idle_pill_mode = "none";
    QString idle_custom_name;
    QString appearance_mode = "solid";
    bool hover_enabled = true;
    std::uint32_t hover_open_delay = 120;   // ms
    std::uint32_t hover_close_delay = 500;  // ms
};

// The values of the appearance and hover sections.
IslandStartValues island_start_values(const settings::LumoxSettings& settings);
// The same from the current settings (load_settings).
IslandStartValues island_start_values();

// Writes them to the island and the process-wide hover values.
void apply_island_start_values(ui::VedudoWindow& island, const IslandStartValues& values);

}  // namespace lumox::core
