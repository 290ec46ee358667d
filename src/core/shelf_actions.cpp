/*
 * Carries out what the user does with the file shelf: copying, opening, revealing, removing,
 * dropping and sharing files. A drop goes either to the shelf list, whose rows are then shown on
 * the island again, or to the island's share callback. Sharing runs on a detached worker, and its
 * reports come back through post_to_ui. Functions that take an island pointer accept null, because
 * the window may be gone by the time a posted call runs.
 */
#include "core/shelf_actions.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/shelf_rows.h"
#include "core/window_fill.h"
#include "settings/store.h"
#include "settings/writer.h"
#include "ui/settings_window.h"
#include "services/share.h"
#include "ui/vedudo_window.h"
#include "ui/window_registry.h"
#include "util/log.h"
#include "util/post_to_ui.h"
#include "util/spawn.h"

namespace lumox::core {

namespace {

std::string clean(const QString& path) { return services::strip_dialog_quotes(path.toStdString()); }

std::vector<std::string> std_paths(const QStringList& paths) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& p : paths) out.push_back(p.toStdString());
    return out;
}

// The files are added before show_shelf runs, because it builds the island's rows from the list as
// it stands then.
void shelve_dropped_files(ui::VedudoWindow* island, services::ShelfList& shelf, const QStringList& paths,
                          const char* log_prefix) {
    log_line(log_prefix + drop_path_list(paths));
    services::add_files_to_shelf(shelf, std_paths(paths));
    show_shelf(island, shelf);
}

// The share worker's reports, carried to the island while it exists.
void post_share_status(const std::string& kind, const std::string& text) {
    // The island is looked up anew for each report, and the posted closure reads the guarded
    // pointer again when it runs. A window that goes away in between gives null, which
    // show_share_status ignores.
    const QPointer<ui::VedudoWindow> island = ui::island_handle();
    if (!island) return;
    post_to_ui([island, kind = QString::fromStdString(kind), text = QString::fromStdString(text)] {
        show_share_status(island.data(), kind, text);
    });
}

// The clipboard may be used only on the UI thread, and the share worker calls this from its own,
// so the text is converted, copied into the closure and posted.
void post_clipboard_text(const std::string& text) {
    post_to_ui([text = QString::fromStdString(text)] {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
    });
}

}  // namespace

// The cycle is localsend, quickshare, kdeconnect and back to localsend. Any other value, an empty
// or differently capitalised one included, also leads to localsend, so an unknown provider rejoins
// the cycle at the next step.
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

void show_shelf(ui::VedudoWindow* island, services::ShelfList& shelf) {
    if (island) island->set_shelf_items(shelf_rows(services::shelf_items(shelf)));
}

// The id is passed on exactly as given, without the quote stripping that paths get. Unlike a drop,
// this does not call show_shelf, and neither does clearing.
void on_shelf_remove_item(services::ShelfList& shelf, const QString& id) {
    const std::string exact = id.toStdString();
    log_line("[Shelf] Remove item: " + exact);
    services::remove_from_shelf(shelf, exact);
}

void on_shelf_clear(services::ShelfList& shelf) {
    log_line("[Shelf] Clear items");
    services::clear_shelf(shelf);
}

void on_share_provider_cycle(ui::VedudoWindow* island, ui::SettingsWindow* settings) {
    if (!island) return;
    // The step starts from what the island shows, not from the stored setting, so the user moves
    // on from the provider in view.
    const std::string next = next_share_provider(island->get_share_provider().toStdString());
    const QString label = share_provider_label(next);
    island->set_share_provider(QString::fromStdString(next));
    island->set_share_provider_label(label);
    // The status on show belongs to the provider just left, so it is emptied and its kind goes
    // back to "info".
    island->set_share_status_text(QString());
    island->set_share_status_kind(QStringLiteral("info"));
    log_line("[Shelf] Cycle provider to " + label.toStdString());
    settings::set_setting_string("drop", "default_provider", next);
    if (settings) settings->set_drop_default_provider(QString::fromStdString(next));
}

std::string drop_path_list(const QStringList& paths) { return native::quoted_path_list(paths); }

// The settings are loaded for each drop, so a change of the drop options counts from the next one.
// With auto_expand the tab opens before the zone is looked at, so this happens for shared and
// shelved files alike, and even for an empty list.
void handle_vedudo_file_drop(ui::VedudoWindow* island, services::ShelfList& shelf, const QStringList& paths,
                             float x) {
    const settings::LumoxSettings settings = settings::load_settings();
    if (!settings.drop.enabled || !island) return;
    if (settings.drop.auto_expand) {
        island->invoke_tab_selected(QStringLiteral("drop"));
        island->invoke_expand_requested();
    }
    // The edge itself belongs to the share zone. Only the first of several files is shared; the
    // rest are neither shared nor put on the shelf.
    if (x <= kShareZoneWidth) {
        if (paths.isEmpty()) return;
        const QString provider = island->get_share_provider();
        log_line("[DROP] Share file: " + paths.front().toStdString() + " with " + provider.toStdString());
        island->invoke_share_file(paths.front(), provider);
        return;
    }
    shelve_dropped_files(island, shelf, paths, "[DROP] Add files to shelf: ");
}

void open_drop_tab(ui::VedudoWindow* island) {
    if (!island) return;
    island->invoke_tab_selected(QStringLiteral("drop"));
    island->invoke_expand_requested();
}

// While a drag is over the pill exactly one of the two flags is true; clear_drag_over sets both to
// false when it ends.
void set_drag_over_pill(ui::VedudoWindow* island, bool over_share) {
    if (!island) return;
    island->set_drop_over_share(over_share);
    island->set_drop_over_shelf(!over_share);
}

void clear_drag_over(ui::VedudoWindow* island) {
    if (!island) return;
    island->set_drop_over_share(false);
    island->set_drop_over_shelf(false);
}

void handle_com_file_drop(ui::VedudoWindow* island, services::ShelfList& shelf, const QStringList& paths,
                          bool over_share) {
    if (!island) return;
    // The drop ends the drag, so the highlight is cleared first, before any of the returns below
    // can leave it standing.
    clear_drag_over(island);
    if (!over_share) {
        shelve_dropped_files(island, shelf, paths, "[DROP] COM Add files to shelf: ");
        return;
    }
    if (paths.isEmpty()) return;
    const QString provider = island->get_share_provider();
    log_line("[DROP] COM Share file: " + paths.front().toStdString() + " with " + provider.toStdString());
    island->invoke_share_file(paths.front(), provider);
}

// Each route only posts, so the work on the island and the shelf happens in posted calls. The
// closures hold the island as a guarded pointer, read when they run, while the shared pointer
// keeps the shelf list alive until the last of them is gone.
native::DropRoutes island_drop_routes(QPointer<ui::VedudoWindow> island, std::shared_ptr<services::ShelfList> shelf) {
    native::DropRoutes routes;
    routes.open_drop_tab = [island] { post_to_ui([island] { open_drop_tab(island.data()); }); };
    routes.set_drag_zone = [island](bool over_share) {
        post_to_ui([island, over_share] { set_drag_over_pill(island.data(), over_share); });
    };
    routes.clear_drag_over = [island] { post_to_ui([island] { clear_drag_over(island.data()); }); };
    // The paths are captured by value, because the reference is good only during the call and the
    // posted closure runs later.
    routes.file_drop = [island, shelf](const QStringList& paths, bool over_share) {
        post_to_ui([island, shelf, paths, over_share] {
            if (shelf) handle_com_file_drop(island.data(), *shelf, paths, over_share);
        });
    };
    return routes;
}

void on_share_file(const QString& path, const QString& provider) {
    log_line("[Shelf] Share file: " + path.toStdString() + " using " + provider.toStdString());
    // The provider is lowercased to suit the ids used elsewhere, such as "localsend", and quotes
    // around the path are stripped.
    services::ShareRequest request{provider.toLower().toStdString(), clean(path)};
    // The worker gets its own copy of the request, since this function returns without waiting for
    // the sharing to finish.
    spawn_detached([request] {
        services::share_file(request, services::ShareReport{
                                          [](const std::string& kind, const std::string& text) {
                                              post_share_status(kind, text);
                                          },
                                          [](const std::string& text) { post_clipboard_text(text); },
                                      });
    });
}

void show_share_status(ui::VedudoWindow* island, const QString& kind, const QString& text) {
    if (!island) return;
    island->set_share_status_kind(kind);
    island->set_share_status_text(text);
}

}  // namespace lumox::core
