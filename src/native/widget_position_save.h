#pragma once
// Saving where desktop widgets were moved to. Clock widgets keep their
// position in their clock instance (pos_x from the monitor's right edge,
// pos_y from its top), generic widgets in the x and y of their instance
// (from the left edge and the top); all in logical pixels.
#include <memory>
#include <string>
#include <vector>

#include "native/widget_window.h"
#include "platform/widget_window.h"
#include "settings/json_text.h"

namespace lumox::native {

// The first object element of widgets.instances whose id is the text `id`;
// none when the path or the element is not there.
settings::Document* generic_instance_element(settings::Document& doc, const std::string& id);

// Every clock widget window i that the user dragged and whose measured
// position differs by more than 0.5 from the stored one of clock instance i
// gets it written (one write per moved window); a place a window manager
// chose is no place of the user's. Windows without a native window or an empty rectangle are
// skipped this time.
void save_current_widget_position_if_active(const std::vector<std::shared_ptr<ClockWidgetWindow>>& windows,
                                            platform::WidgetWindowSystem& system);

// At the end of a drag of clock widget `index`: the legacy base position
// (stats_pos_x, stats_pos_y) when it differs by more than 0.5.
void save_clock_base_position(QWindow* window, int index, platform::WidgetWindowSystem& system);

// At the end of a drag of a generic widget: x and y of the first instance
// with this id (added when the element has none), when they differ.
void save_generic_widget_position(QWindow* window, const std::string& id, platform::WidgetWindowSystem& system);

}  // namespace lumox::native
