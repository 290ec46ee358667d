#pragma once
// The context menu of a desktop widget window: five commands whose lock and
// click-through labels follow the section's current flags.
#include <string>
#include <vector>

#include "settings/settings.h"

class QWindow;

namespace lumox::native {

enum WidgetMenuCommand : int {
    kConfigureWidget = 1,
    kToggleLock = 2,
    kCloseWidget = 3,
    kResetPosition = 4,
    kToggleClickThrough = 5,
};

struct WidgetMenuItem {
    int id = 0;  // 0: a separator
    std::string text;
    bool operator==(const WidgetMenuItem&) const = default;
};

// "Configure Widget", the lock item, the click-through item, "Reset
// Position", a separator and "Close Widget".
std::vector<WidgetMenuItem> widget_menu_items(const settings::WidgetSettings& widgets);

// Shows the menu at the pointer beside the widget window and waits until it
// closes: the chosen command's id, or 0 when it was dismissed.
int show_native_context_menu(QWindow* owner, const std::vector<WidgetMenuItem>& items);

}  // namespace lumox::native
