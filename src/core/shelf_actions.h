#pragma once
// The island's shelf actions (copy path, open, reveal, remove, clear), the
// share-provider cycle and the handling of files dropped onto the island.
// UI thread only.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <string>

#include "services/shelf.h"

namespace lumox::ui {
class SettingsWindow;
class VedudoWindow;
}  // namespace lumox::ui

namespace lumox::core {

// The share zone: a drop at most this far from the island's left edge
// (logical pixels) shares its first file instead of shelving it.
inline constexpr float kShareZoneWidth = 176.0f;

// The provider that follows `provider` in the cycle (an unknown id starts
// over at "localsend").
std::string next_share_provider(const std::string& provider);

// Puts the path, without surrounding double quotes, on the clipboard.
void on_shelf_copy_path(const QString& path);
void on_shelf_open_file(const QString& path);
void on_shelf_reveal(const QString& path);
// Removes every item with exactly this path; the list is saved in any case.
void on_shelf_remove_item(services::ShelfList& shelf, const QString& path);
void on_shelf_clear(services::ShelfList& shelf);
// Moves the island to the next provider, resets the share status line and
// stores the choice in the settings (and on the settings window).
void on_share_provider_cycle(ui::VedudoWindow* island, ui::SettingsWindow* settings);

// Files dropped onto the island, `x` logical pixels from its left edge.
// Discarded while drops are off; in the share zone the first file is handed
// to the share action, elsewhere all files go onto the shelf.
void handle_vedudo_file_drop(ui::VedudoWindow* island, services::ShelfList& shelf, const QStringList& paths,
                             float x);

// The dropped paths as the drop log lines write them: ["a", "b\\c"].
std::string drop_path_list(const QStringList& paths);

}  // namespace lumox::core
