#pragma once
// The Widget Studio's two clock widget actions that are not settings keys:
// selecting a widget for the editor and removing one. The desktop widget
// menu's "Close Widget" removes through the same steps.
#include <QPointer>
#include <functional>
#include <memory>

#include "native/widget_manager.h"
#include "ui/fwd.h"

namespace lumox::core {

// Loads clock widget `index` into the editor and refills the five cards.
// Writes nothing. An index outside the five slots is ignored, as is a
// settings window that is gone.
void on_select_clock_widget(ui::SettingsWindow* window, int index);

struct ClockWidgetRemoval {
    QPointer<ui::SettingsWindow> settings;
    std::weak_ptr<native::WidgetManager> manager;
    // Brings the widget windows in line with the settings; may be empty.
    std::function<void()> refresh_widgets;
};

// Removes clock widget `index`: its window (the later ones move down), its
// instance and one of clock_count (the clock widgets switch off at 0); the
// Widget Studio then shows the count, the cards and the selection kept on
// the widget it showed (one lower when a widget before it went, within the
// widgets left), and the widget windows follow. An index outside the five
// slots is ignored.
void remove_clock_at(const ClockWidgetRemoval& removal, int index);

// The same removal without its start line (the widget menu logs its own).
void remove_clock_widget(const ClockWidgetRemoval& removal, std::size_t index);

}  // namespace lumox::core
