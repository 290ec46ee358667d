/*
 * Works out where the island window goes, applies it through the platform's window system and
 * publishes the numbers in one record for the whole process. The rectangle is a pure calculation
 * from the monitor, scale, offsets and idle size. Setup styles the window first, then asks for its
 * monitor, and uses the same rectangle for the record, the placement and the input areas.
 */
#include "native/island_styling.h"

#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "native/island_hit_area.h"
#include "util/log.h"
#include "util/numbers.h"

namespace lumox::native {

// Created on the first call. Each field is atomic by itself, but the fields are not updated as
// one: a reader on another thread can meet a new width beside an old position.
IslandGeometry& island_geometry() {
    static IslandGeometry geometry;
    return geometry;
}

namespace {

void log_diagnostics(const char* prefix, QWindow* window) {
    const Qt::WindowFlags f = window->flags();
    log_line(std::string(prefix) + " HWND: " + hex_text(static_cast<std::uintptr_t>(window->winId())) +
             " | Title: " + window->title().toStdString() +
             " | Frameless: " + (f & Qt::FramelessWindowHint ? "true" : "false") +
             " | StaysOnTop: " + (f & Qt::WindowStaysOnTopHint ? "true" : "false") +
             " | NoFocus: " + (f & Qt::WindowDoesNotAcceptFocus ? "true" : "false"));
}

}  // namespace

std::optional<platform::PixelRect> island_window_rect(platform::PixelRect monitor, double scale, float offset_x,
                                                      float offset_y, float idle_width, float idle_height) {
    // With an idle pill of 200 x 40 and a scale of 1.5 the minimum sizes win: (720 + 24) * 1.5 =
    // 1116 wide and 244 * 1.5 = 366 high. On a monitor 1920 wide, x is then (1920 - 1116) / 2 =
    // 402 from its left edge.
    const int w = round_px((std::max(idle_width, 720.0f) + 24.0f) * scale);
    const int h = round_px(std::max(idle_height, 244.0f) * scale);
    if (w <= 0 || h <= 0) return std::nullopt;
    // Summed in 64 bits, so that extreme offsets cannot overflow before the clamp.
    const long long x = static_cast<long long>(monitor.x) + round_px(offset_x * scale) +
                        (static_cast<long long>(monitor.width) - w) / 2;
    const long long y = static_cast<long long>(monitor.y) + round_px(offset_y * scale);
    auto clamp32 = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    return platform::PixelRect{clamp32(x), clamp32(y), w, h};
}

void setup_vedudo_window(platform::IslandWindowSystem& system, QWindow* window, float offset_x, float offset_y,
                         float idle_width, float idle_height, double scale) {
    if (!window) return;
    IslandGeometry& g = island_geometry();
    g.offset_x = saturating_int(offset_x);
    g.offset_y = saturating_int(offset_y);
    g.dpi_scale = static_cast<float>(scale);

    log_line("[DIAGNOSTICS] --- BEFORE STYLE MODIFICATIONS ---");
    log_diagnostics("[TOP-LEVEL]", window);
    system.style_island(window);
    log_line("[DIAGNOSTICS] --- AFTER STYLE MODIFICATIONS ---");
    log_diagnostics("[TOP-LEVEL]", window);

    g.pill_hit_width = round_px(idle_width * scale);
    g.pill_hit_height = round_px(idle_height * scale);
    // The size does not depend on the monitor, so the window is placed even when none is reported.
    const platform::PixelRect monitor = system.monitor_rect(window).value_or(platform::PixelRect{});
    if (auto rect = island_window_rect(monitor, scale, offset_x, offset_y, idle_width, idle_height)) {
        g.window_width = rect->width;
        g.window_height = rect->height;
        g.target_x = rect->x;
        g.target_y = rect->y;
        system.place_above(window, *rect);
        system.set_input_areas(window, island_hit_areas({rect->width, g.pill_hit_width, g.pill_hit_height, 0, false,
                                                         scale}));
    }
}

}  // namespace lumox::native
