#pragma once
// What a desktop widget's context menu does: the right press opens the menu
// (after the press has been handled), and the chosen command runs 10 ms
// after the menu has closed. Commands write the settings, bring the
// settings window's Widget Studio up to date and then refresh the widget
// windows.
#include <QPointer>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "native/widget_manager.h"
#include "ui/fwd.h"

namespace lumox::core {

struct WidgetMenuContext {
    std::string kind;                        // ui::kClockWidgetKind for a clock widget, else the instance id
    std::optional<std::size_t> clock_index;  // present for a clock widget
    QPointer<ui::SettingsWindow> settings;
    std::function<void()> refresh_widgets;
    std::weak_ptr<native::WidgetManager> manager;
};

// Runs command `id` (WidgetMenuCommand); other ids do nothing.
void on_widget_menu_command(const WidgetMenuContext& context, int id);

// The manager's right-press handler: the menu and its command.
std::function<void(const native::WidgetMenuRequest&)> make_widget_menu_handler(
    QPointer<ui::SettingsWindow> settings, std::weak_ptr<native::WidgetManager> manager);

}  // namespace lumox::core
