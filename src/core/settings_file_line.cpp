#include "core/settings_file_line.h"

#include <QString>

#include "settings/file_status.h"
#include "ui/settings_window.h"
#include "util/post_to_ui.h"

namespace lumox::core {

void show_settings_file_status(QPointer<ui::SettingsWindow> window) {
    // The text is read when the closure runs: of several changes posted
    // together, the last one shows.
    auto refresh = [window] {
        if (window) window->set_settings_file_status(QString::fromStdString(settings::settings_file_status()));
    };
    refresh();
    settings::on_settings_file_status_change([refresh] { post_to_ui(refresh); });
}

}  // namespace lumox::core
