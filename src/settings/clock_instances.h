#pragma once
// Clock desktop widgets: element i of widgets.clock_instances configures
// clock widget i (slot i of the Widget Studio).
#include <cstddef>
#include <functional>
#include <string>

#include "settings/json_text.h"
#include "settings/reader.h"
#include "settings/settings.h"

namespace lumox::settings {

// The settings window offers five clock widgets, slots 0 to 4.
inline constexpr std::size_t kMaxClockWidgets = 5;

// One instance from a JSON value: an object by key or an array by position,
// missing members at the record's defaults.
ReadResult<ClockInstanceSettings> clock_instance_from_json(const Document& value);
// An object holding all twelve keys.
Document clock_instance_to_json(const ClockInstanceSettings& instance);

// Element index of widgets.clock_instances, or, past the list's end, an
// instance made from the section's stats_ template (size "M", position 0,0).
ClockInstanceSettings clock_instance_or_default(const WidgetSettings& widgets, std::size_t index);

using ClockInstanceChange = std::function<void(ClockInstanceSettings&)>;

// Changes element index of clock_instances in the cached document and
// writes the file: a shorter list is first filled with the template made
// from the document's widgets members; an element that does not read starts
// from the record defaults. An index outside the five slots is ignored.
void patch_clock_instance_field(std::size_t index, const ClockInstanceChange& change);

// The edit of patch_clock_instance_field on its own.
void edit_clock_instance(Document& doc, std::size_t index, const ClockInstanceChange& change);

}  // namespace lumox::settings
