#include "core/shelf_actions.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/shelf_rows.h"
#include "core/window_fill.h"
#include "settings/store.h"
#include "settings/writer.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"
#include "util/log.h"

namespace lumox::core {

namespace {

std::string clean(const QString& path) { return services::strip_double_quotes(path.toStdString()); }

std::vector<std::string> std_paths(const QStringList& paths) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& p : paths) out.push_back(p.toStdString());
    return out;
}

}  // namespace

std::string next_share_provider(const std::string& provider) {
    if (provider == "localsend") return "quickshare";
    if (provider == "quickshare") return "kdeconnect";
    return "localsend";
}

void on_shelf_copy_path(const QString& path) {
    const std::string cleaned = clean(path);
    log_line("[Shelf] Copy path: " + cleaned);
    // The clipboard takes the text as it is: no shell reads it, so quotes
    // and apostrophes need no escaping.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(QString::fromStdString(cleaned));
}

void on_shelf_open_file(const QString& path) {
    const std::string cleaned = clean(path);
    log_line("[Shelf] Open file: " + cleaned);
    (void)services::open_shelf_file(cleaned);
}

void on_shelf_reveal(const QString& path) {
    const std::string cleaned = clean(path);
    log_line("[Shelf] Reveal file: " + cleaned);
    services::reveal_in_explorer(cleaned);
}

void on_shelf_remove_item(services::ShelfList& shelf, const QString& path) {
    const std::string exact = path.toStdString();
    log_line("[Shelf] Remove item: " + exact);
    services::remove_from_shelf(shelf, exact);
}

void on_shelf_clear(services::ShelfList& shelf) {
    log_line("[Shelf] Clear items");
    services::clear_shelf(shelf);
}

void on_share_provider_cycle(ui::VedudoWindow* island, ui::SettingsWindow* settings) {
    if (!island) return;
    const std::string next = next_share_provider(island->get_share_provider().toStdString());
    const QString label = share_provider_label(next);
    island->set_share_provider(QString::fromStdString(next));
    island->set_share_provider_label(label);
    island->set_share_status_text(QString());
    island->set_share_status_kind(QStringLiteral("info"));
    log_line("[Shelf] Cycle provider to " + label.toStdString());
    settings::set_setting_string("drop", "default_provider", next);
    if (settings) settings->set_drop_default_provider(QString::fromStdString(next));
}

std::string drop_path_list(const QStringList& paths) {
    std::string out = "[";
    for (int i = 0; i < paths.size(); ++i) {
        if (i) out += ", ";
        out += '"';
        for (char c : paths[i].toStdString()) {
            if (c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    return out + "]";
}

void handle_vedudo_file_drop(ui::VedudoWindow* island, services::ShelfList& shelf, const QStringList& paths,
                             float x) {
    const settings::LumoxSettings settings = settings::load_settings();
    if (!settings.drop.enabled || !island) return;
    if (settings.drop.auto_expand) {
        island->invoke_tab_selected(QStringLiteral("drop"));
        island->invoke_expand_requested();
    }
    if (x <= kShareZoneWidth) {
        if (paths.isEmpty()) return;
        const QString provider = island->get_share_provider();
        log_line("[DROP] Share file: " + paths.front().toStdString() + " with " + provider.toStdString());
        island->invoke_share_file(paths.front(), provider);
        return;
    }
    log_line("[DROP] Add files to shelf: " + drop_path_list(paths));
    services::add_files_to_shelf(shelf, std_paths(paths));
    island->set_shelf_items(shelf_rows(services::shelf_items(shelf)));
}

}  // namespace lumox::core
