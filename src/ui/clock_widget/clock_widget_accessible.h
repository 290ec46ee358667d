#pragma once
// What assistive tools read of a clock widget window (clock_widget_view.h):
// the window, named after its title, with the action that opens its context
// menu, holding one text element per shown text, each labelled with its
// text and placed where it is drawn.
namespace lumox::ui {

// Installs the accessibility factory for the clock widget windows and
// their texts; once per process, further calls do nothing.
void install_clock_widget_accessibility();

}  // namespace lumox::ui
