/*
 * Writes the places of moved widget windows into the settings. Each save measures the window's
 * physical rectangle, gives up when there is no usable one, converts it to logical pixels and
 * compares it with freshly loaded settings. A patch follows only when the two differ, so a window
 * put back where it was causes no write.
 */
#include "native/widget_position_save.h"

#include <cmath>
#include <optional>

#include "native/widget_placement.h"
#include "settings/clock_instances.h"
#include "settings/json_print.h"
#include "settings/store.h"
#include "settings/writer.h"
#include "util/log.h"
#include "util/numbers.h"

namespace lumox::native {

namespace {

// Where a window stands, or nothing when it cannot be measured now.
std::optional<WidgetPosition> measure(QWindow* window, platform::WidgetWindowSystem& system, WidgetEdge edge) {
    if (!window) return std::nullopt;
    const std::optional<PixelRect> rect = system.window_rect(window);
    // A rectangle this far left is treated like a missing or empty one: it yields no position, and
    // what is stored stays as it is.
    if (!rect || rect->x < -9999 || rect->width <= 0 || rect->height <= 0) return std::nullopt;
    const PixelRect monitor = system.monitor_rect(window).value_or(PixelRect{});
    if (monitor.width > 0 && !stands_on_monitor(monitor, *rect)) return std::nullopt;
    return measured_widget_position(monitor, *rect, system.scale(window), edge);
}

// The measured values compared here are in whole pixels while stored ones may be fractional, so
// rounding alone is no move: 40.4 against 40 is equal, 41 against 40 is not.
bool differs(double stored, double measured) { return std::fabs(stored - measured) > 0.5; }

}  // namespace

// The pointer leads into doc and is good only while the document lives and its list keeps its
// elements in place, so use it within the same patch. Elements that are not objects, or whose id
// is missing or not text, are passed over and the search goes on.
settings::Document* generic_instance_element(settings::Document& doc, const std::string& id) {
    if (!doc.is_object()) return nullptr;
    auto widgets = doc.find("widgets");
    if (widgets == doc.end() || !widgets->is_object()) return nullptr;
    auto list = widgets->find("instances");
    if (list == widgets->end() || !list->is_array()) return nullptr;
    for (settings::Document& element : *list) {
        if (!element.is_object()) continue;
        auto element_id = element.find("id");
        if (element_id != element.end() && element_id->is_string() && *element_id == id) return &element;
    }
    return nullptr;
}

// A window's place in the list is also its clock instance's index, so the list must be in the same
// order as the settings when this runs. moved_by_user stays set afterwards; on later runs the
// comparison with the stored position is what prevents repeated writes.
void save_current_widget_position_if_active(const std::vector<std::shared_ptr<ClockWidgetWindow>>& windows,
                                            platform::WidgetWindowSystem& system) {
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (!windows[i]->moved_by_user) continue;
        const std::optional<WidgetPosition> at = measure(windows[i]->window(), system, WidgetEdge::right);
        if (!at) continue;
        // Convert before comparing: a flush 0 becomes 0.01, because a plain 0 would read as not
        // placed and send the widget back to the default row.
        const WidgetPosition stored{stored_clock_coordinate(at->x), stored_clock_coordinate(at->y)};
        const settings::ClockInstanceSettings instance =
            settings::clock_instance_or_default(settings::load_settings().widgets, i);
        // One changed coordinate is enough to write both.
        if (!differs(instance.pos_x, stored.x) && !differs(instance.pos_y, stored.y)) continue;
        settings::patch_clock_instance_field(i, [&](settings::ClockInstanceSettings& c) {
            c.pos_x = stored.x;
            c.pos_y = stored.y;
        });
        log_line("[WIDGET-DEBUG] save_current_widget_position_if_active: successfully saved widget " +
                 std::to_string(i) + " position to x=" + number_text(stored.x) + ", y=" + number_text(stored.y));
    }
}

// This needs the raw rectangle because the index offset is taken off in physical pixels, so it
// repeats the checks of measure instead of calling it.
void save_clock_base_position(QWindow* window, int index, platform::WidgetWindowSystem& system) {
    if (!window) return;
    const std::optional<PixelRect> rect = system.window_rect(window);
    if (!rect || rect->x < -9999 || rect->width <= 0 || rect->height <= 0) return;
    const PixelRect monitor = system.monitor_rect(window).value_or(PixelRect{});
    if (monitor.width > 0 && !stands_on_monitor(monitor, *rect)) return;
    const WidgetPosition base = legacy_clock_base_position(monitor, *rect, system.scale(window), index);
    const settings::WidgetSettings stored = settings::load_settings().widgets;
    if (!differs(stored.stats_pos_x, base.x) && !differs(stored.stats_pos_y, base.y)) return;
    // One write for both members.
    settings::patch_settings_json([&](settings::Document& doc) {
        settings::json_slot_at_path(doc, "widgets", "stats_pos_x") = settings::number_value(base.x);
        settings::json_slot_at_path(doc, "widgets", "stats_pos_y") = settings::number_value(base.y);
    });
    log_line("[WIDGET-DEBUG] Drag finished: successfully saved base Clock widget position (from instance " +
             std::to_string(index) + ") to x=" + number_text(base.x) + ", y=" + number_text(base.y));
}

void save_generic_widget_position(QWindow* window, const std::string& id, platform::WidgetWindowSystem& system) {
    const std::optional<WidgetPosition> at = measure(window, system, WidgetEdge::left);
    if (!at) return;
    // The instance holds x and y as whole numbers, so the comparison below is exact and needs no
    // tolerance.
    const int x = saturating_int(at->x), y = saturating_int(at->y);
    const settings::WidgetSettings stored = settings::load_settings().widgets;
    // Takes the first match, as generic_instance_element does, so with duplicate ids the entry
    // compared and the element written follow the same rule.
    const settings::WidgetInstanceSettings* entry = nullptr;
    for (const auto& instance : stored.instances)
        if (instance.id == id) {
            entry = &instance;
            break;
        }
    // No entry with this id means there is nowhere to keep the position, and it is dropped.
    if (!entry || (entry->x == x && entry->y == y)) return;
    // The patch looks the element up again in the document it is given and may not find it; the
    // flag then keeps the log from reporting a save that did not happen.
    bool edited = false;
    settings::patch_settings_json([&](settings::Document& doc) {
        settings::Document* element = generic_instance_element(doc, id);
        if (!element) return;
        // A missing x or y reads as the default (44, 86): it is added, or the
        // move would be lost.
        (*element)["x"] = x;
        (*element)["y"] = y;
        edited = true;
    });
    if (!edited) return;
    log_line("[WIDGET-DEBUG] Drag finished: successfully saved generic widget '" + id + "' position to x=" +
             std::to_string(x) + ", y=" + std::to_string(y));
}

}  // namespace lumox::native
