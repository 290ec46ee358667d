#pragma once
// The main tick's desktop clock widget step: while clock widget windows are
// open, where moved ones stand is saved, and each window gets its time,
// am/pm and date texts and the section's lock flag.
#include "native/widget_manager.h"
#include "settings/settings.h"
#include "util/civil_time.h"

namespace lumox::core {

void clock_widgets_step(native::WidgetManager& manager, const settings::WidgetSettings& widgets,
                        const CivilTime& local);

}  // namespace lumox::core
