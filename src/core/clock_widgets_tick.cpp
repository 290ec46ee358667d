/*
 * Saves the clock widgets' positions, then works out each window's texts from one wall time and
 * its own instance settings.
 */
#include "core/clock_widgets_tick.h"

#include "native/widget_clock_texts.h"
#include "settings/clock_instances.h"

namespace lumox::core {

void clock_widgets_step(native::WidgetManager& manager, const settings::WidgetSettings& widgets,
                        const CivilTime& local) {
    if (manager.clock_windows().empty()) return;
    manager.save_clock_positions();
    const auto& windows = manager.clock_windows();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // Window i shows instance i, so both lists must keep the same order when a widget is added
        // or removed.
        const native::ClockWidgetTexts texts =
            native::clock_widget_texts(settings::clock_instance_or_default(widgets, i), local);
        ui::StatsWidgetWindow& w = windows[i]->state();
        // Unchanged texts change nothing on screen: only the seconds (or the
        // minute) redraw the widget.
        w.set_time_text(QString::fromStdString(texts.time));
        w.set_ampm_text(QString::fromStdString(texts.ampm));
        w.set_date_text(QString::fromStdString(texts.date));
        w.set_locked(widgets.locked);
    }
}

}  // namespace lumox::core
