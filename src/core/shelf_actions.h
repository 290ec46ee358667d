#pragma once
// The island's shelf actions (copy path, open, reveal, remove, clear), the
// share-provider cycle and the handling of files dropped onto the island.
// UI thread only.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "native/island_drops.h"
#include "services/shelf.h"
#include "ui/fwd.h"

namespace lumox::core {

// The share zone: a drop at most this far from the island's left edge
// (logical pixels) shares its first file instead of shelving it.
inline constexpr float kShareZoneWidth = 176.0f;

// The provider that follows `provider` in the cycle (an unknown id starts
// over at "localsend").
std::string next_share_provider(const std::string& provider);

// Puts the path, without a dialog's surrounding double quotes
// (services::strip_dialog_quotes), on the clipboard.
void on_shelf_copy_path(const QString& path);
void on_shelf_open_file(const QString& path);
void on_shelf_reveal(const QString& path);
// Shows the shelf's items on the island (nothing once the island is gone):
// after every change and when a picture's kind becomes known.
void show_shelf(ui::VedudoWindow* island, services::ShelfList& shelf);
// Removes every item with exactly this id (what the cards and the item menu
// hand over); the list is saved in any case.
void on_shelf_remove_item(services::ShelfList& shelf, const QString& id);
void on_shelf_clear(services::ShelfList& shelf);
// Moves the island to the next provider, resets the share status line and
// stores the choice in the settings (and on the settings window).
void on_share_provider_cycle(ui::VedudoWindow* island, ui::SettingsWindow* settings);

// Files dropped onto the island, `x` logical pixels from its left edge.
// Discarded while drops are off; in the share zone the first file is handed
// to the share action, elsewhere all files go onto the shelf.
void handle_vedudo_file_drop(ui::VedudoWindow* island, services::ShelfList& shelf, const QStringList& paths,
                             float x);

// What a file drag over the island window does (each posted to the UI thread
// by the drop filter's routes; island may be gone, then nothing happens):
// switch to the shelf tab and expand; light the share zone (true) or the
// shelf zone; light neither.
void open_drop_tab(ui::VedudoWindow* island);
void set_drag_over_pill(ui::VedudoWindow* island, bool over_share);
void clear_drag_over(ui::VedudoWindow* island);
// Files dropped on the island window, already checked against the drop
// settings by the drop filter: the first is shared when the drop lies in the
// share zone, otherwise all go onto the shelf. Both zones go dark.
void handle_com_file_drop(ui::VedudoWindow* island, services::ShelfList& shelf, const QStringList& paths,
                          bool over_share);

// The island window's drop routes: each posts its closure above to the UI
// thread, holding the island weakly and the shelf.
native::DropRoutes island_drop_routes(QPointer<ui::VedudoWindow> island, std::shared_ptr<services::ShelfList> shelf);

// The share action: logs the request and starts one worker thread that
// shares the file (a dialog's quotes removed) with the provider (lower-cased); its
// reports reach the island's status line through show_share_status.
void on_share_file(const QString& path, const QString& provider);
// One share report on the island's status line.
void show_share_status(ui::VedudoWindow* island, const QString& kind, const QString& text);

// The dropped paths as the drop log lines write them: ["a", "b\\c", "say \\"hi\\""].
std::string drop_path_list(const QStringList& paths);

}  // namespace lumox::core
