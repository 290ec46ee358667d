#include "core/widget_menu_commands.h"

#include <QTimer>

#include "core/clock_widget_actions.h"
#include "core/settings_window_actions.h"
#include "core/window_fill.h"
#include "native/widget_menu.h"
#include "native/widget_position_save.h"
#include "settings/clock_instances.h"
#include "settings/store.h"
#include "settings/writer.h"
#include "ui/settings_window.h"
#include "util/log.h"
#include "util/numbers.h"

namespace lumox::core {

namespace {

// Edits the first element of widgets.instances whose id is `id`, and saves.
void edit_generic_instance(const std::string& id, const std::function<void(settings::Document&)>& edit) {
    settings::patch_settings_json([&](settings::Document& doc) {
        if (settings::Document* element = native::generic_instance_element(doc, id)) edit(*element);
    });
}

void refresh(const WidgetMenuContext& context) {
    if (context.refresh_widgets) context.refresh_widgets();
}

// Opens the Widget Studio on this widget: for a clock widget the editor
// shows the one the menu came from, or the next edit would change whichever
// widget was selected before.
void configure_widget(const WidgetMenuContext& context) {
    ui::SettingsWindow* window = context.settings.data();
    if (!window) return;
    window->set_current_page(QStringLiteral("widgets"));
    window->set_selected_widget_kind(QString::fromStdString(context.kind));
    if (context.clock_index && *context.clock_index < settings::kMaxClockWidgets) {
        const int index = static_cast<int>(*context.clock_index);
        window->set_selected_widget_index(index);
        on_select_clock_widget(window, index);
    }
    open_settings_window(context.settings);
}

void toggle_flag(const WidgetMenuContext& context, const char* key, void (ui::SettingsWindow::*set)(const bool&),
                 bool current) {
    const bool value = !current;
    settings::patch_settings_json("widgets", key, settings::Document(value));
    if (ui::SettingsWindow* window = context.settings.data()) (window->*set)(value);
    refresh(context);
}

void close_clock_widget(const WidgetMenuContext& context, std::size_t index) {
    log_line("[WIDGET] show_native_context_menu Close Widget clock_idx: " + std::to_string(index));
    remove_clock_widget({context.settings, context.manager, context.refresh_widgets}, index);
}

// The first instance with this id gets "visible": false (added when the
// element has no such key, or the widget would stay open).
void close_generic_widget(const WidgetMenuContext& context) {
    edit_generic_instance(context.kind, [](settings::Document& element) { element["visible"] = false; });
    refresh(context);
}

// The legacy base position by kind, and the widget itself back to its
// default place: a clock widget's instance forgets its position, a generic
// widget returns to 44, 86.
void reset_position(const WidgetMenuContext& context) {
    const std::string& kind = context.kind;
    const char* prefix = kind == "clock"                      ? "clock"
                         : kind == "stats" || kind == "battery" ? "stats"
                         : kind == "actions"                    ? "actions"
                                                                : nullptr;
    if (prefix) {
        settings::set_setting_number("widgets", std::string(prefix) + "_pos_x", 44);
        settings::set_setting_number("widgets", std::string(prefix) + "_pos_y", 86);
    }
    if (context.clock_index) {
        const std::size_t i = *context.clock_index;
        settings::patch_clock_instance_field(i, [](settings::ClockInstanceSettings& c) {
            c.pos_x = 0;
            c.pos_y = 0;
        });
        // Placed before the refresh measures it, or the old place would be
        // saved back.
        if (const auto manager = context.manager.lock()) {
            manager->place_clock_window(i);
            // The user chose this place: it is saved as placed.
            if (i < manager->clock_windows().size()) manager->clock_windows()[i]->moved_by_user = true;
        }
    } else {
        edit_generic_instance(kind, [](settings::Document& element) {
            element["x"] = 44;
            element["y"] = 86;
        });
    }
    refresh(context);
}

}  // namespace

void on_widget_menu_command(const WidgetMenuContext& context, int id) {
    const settings::WidgetSettings widgets = settings::load_settings().widgets;
    switch (id) {
    case native::kConfigureWidget:
        configure_widget(context);
        break;
    case native::kToggleLock:
        toggle_flag(context, "locked", &ui::SettingsWindow::set_widgets_locked, widgets.locked);
        break;
    case native::kCloseWidget:
        if (context.clock_index)
            close_clock_widget(context, *context.clock_index);
        else
            close_generic_widget(context);
        break;
    case native::kResetPosition:
        reset_position(context);
        break;
    case native::kToggleClickThrough:
        toggle_flag(context, "click_through", &ui::SettingsWindow::set_widgets_click_through, widgets.click_through);
        break;
    default:
        break;
    }
}

std::function<void(const native::WidgetMenuRequest&)> make_widget_menu_handler(
    QPointer<ui::SettingsWindow> settings, std::weak_ptr<native::WidgetManager> manager) {
    return [settings, manager](const native::WidgetMenuRequest& request) {
        WidgetMenuContext context{request.kind, request.clock_index, settings,
                                  [manager] {
                                      if (const auto m = manager.lock()) m->update_widget_lifecycles();
                                  },
                                  manager};
        // The menu waits in its own event loop: it opens once the press that
        // asked for it has been handled.
        QTimer::singleShot(0, [context = std::move(context), window = request.window] {
            if (!window) return;
            const int id = native::show_native_context_menu(
                window.data(), native::widget_menu_items(settings::load_settings().widgets));
            if (id == 0) return;
            QTimer::singleShot(10, [context, id] { on_widget_menu_command(context, id); });
        });
    };
}

}  // namespace lumox::core
