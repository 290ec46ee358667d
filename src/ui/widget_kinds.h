#pragma once
// The kind a clock widget goes by in its menu and in the Widget Studio's
// selection (selected_widget_kind): the stats widget's name, which the clock
// widgets took over.
namespace lumox::ui {

inline constexpr char kClockWidgetKind[] = "stats";

}  // namespace lumox::ui
