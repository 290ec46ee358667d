/*
 * A clock widget's settings are read or edited by slot here, even when the stored list is too
 * short to hold that slot. Reading works on the typed settings and returns a copy without growing
 * the list. Editing works on the JSON document: it pads the list, turns one element into a record,
 * applies the change and writes the record back.
 */
#include "settings/clock_instances.h"

#include "settings/writer.h"
#include "util/log.h"

namespace lumox::settings {
namespace {

// The template for new clock instances, from the widgets object's own
// members where they have the right JSON type.
ClockInstanceSettings template_from(const Document& widgets) {
    auto flag = [&](const char* key) {
        auto it = widgets.find(key);
        return it != widgets.end() && it->is_boolean() ? it->get<bool>() : true;
    };
    auto text = [&](const char* key, const char* fallback) {
        auto it = widgets.find(key);
        return it != widgets.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
    };
    auto number = [&](const char* key, double fallback) {
        auto it = widgets.find(key);
        const auto value = it != widgets.end() ? document_double(*it) : std::nullopt;
        return value ? *value : fallback;
    };
    // The fallbacks repeat the defaults of the same members in LUMOX_WIDGET_FIELDS, so a default
    // changed there has to be changed here too.
    ClockInstanceSettings t;
    t.show_cpu = flag("stats_show_cpu");
    t.show_ram = flag("stats_show_ram");
    t.show_battery = flag("stats_show_battery");
    t.show_percentage = flag("stats_show_percentage");
    t.cpu_color = text("stats_cpu_color", "#FFFFFF");
    t.ram_color = text("stats_ram_color", "#AF52DE");
    t.battery_color = text("stats_battery_color", "#34C759");
    t.border_radius = number("stats_border_radius", 24.0);
    t.opacity = number("opacity", 0.85);
    t.size = "M";
    t.pos_x = 0;
    t.pos_y = 0;
    return t;
}

}  // namespace

ReadResult<ClockInstanceSettings> clock_instance_from_json(const Document& value) {
    return record_from_json<ClockInstanceSettings>(value);
}

Document clock_instance_to_json(const ClockInstanceSettings& instance) { return record_to_json(instance); }

ClockInstanceSettings clock_instance_or_default(const WidgetSettings& widgets, std::size_t index) {
    if (index < widgets.clock_instances.size()) return widgets.clock_instances[index];
    ClockInstanceSettings c;
    c.show_cpu = widgets.stats_show_cpu;
    c.show_ram = widgets.stats_show_ram;
    c.show_battery = widgets.stats_show_battery;
    c.show_percentage = widgets.stats_show_percentage;
    c.cpu_color = widgets.stats_cpu_color;
    c.ram_color = widgets.stats_ram_color;
    c.battery_color = widgets.stats_battery_color;
    c.border_radius = widgets.stats_border_radius;
    // The section holds opacity as a float and the instance as a double, so 0.85f arrives as
    // roughly 0.85000002.
    c.opacity = static_cast<double>(widgets.opacity);
    c.size = "M";
    c.pos_x = 0;
    c.pos_y = 0;
    return c;
}

// index has no upper limit here and the list grows to reach it, so a caller other than
// patch_clock_instance_field has to bound it first.
void edit_clock_instance(Document& doc, std::size_t index, const ClockInstanceChange& change) {
    if (!doc.is_object()) doc = Document::object();
    Document& widgets = doc["widgets"];
    if (!widgets.is_object()) widgets = Document::object();
    const ClockInstanceSettings fill = template_from(widgets);
    Document& list = widgets["clock_instances"];
    // With one element stored and index 3, the loop below appends three template elements, and the
    // last of them is the one edited.
    if (!list.is_array()) list = Document::array();
    while (list.size() <= index) list.push_back(clock_instance_to_json(fill));
    ReadResult<ClockInstanceSettings> read = clock_instance_from_json(list[index]);
    ClockInstanceSettings instance = read ? std::move(*read.value) : ClockInstanceSettings{};
    change(instance);
    // The element is replaced as a whole, so one stored as an array by position comes back as an
    // object with keys.
    list[index] = clock_instance_to_json(instance);
}

void patch_clock_instance_field(std::size_t index, const ClockInstanceChange& change) {
    if (index >= kMaxClockWidgets) {
        log_error("[SETTINGS-ERROR] clock widget slot out of range: " + std::to_string(index));
        return;
    }
    // The lambda holds index and change by reference, so it has to run before this function
    // returns.
    patch_settings_json([&](Document& doc) { edit_clock_instance(doc, index, change); });
}

}  // namespace lumox::settings
