#pragma once
// The settings window's search field and the About page's links.
#include <QPointer>
#include <QString>
#include <array>
#include <vector>

#include "ui/fwd.h"

namespace lumox::core {

struct SettingsSearchEntry {
    const char* section;
    const char* title;
    const char* description;
    const char* page;
};

// Every setting the search field can find, in the order results are listed.
extern const std::array<SettingsSearchEntry, 43> kSettingsSearchIndex;

// The entries whose title, description or section contains the query,
// ignoring letter case, in index order. The page id is not searched.
std::vector<SettingsSearchEntry> filter_settings_search(const QString& query);

// Shows the matches of the query (none for an empty query) as the window's
// search results.
void on_search_settings(ui::SettingsWindow* window, const QString& query);

// Opens a web address in the default browser. Only https addresses with a
// host are opened: anything else (http, file:, a program's option) is logged
// and left alone.
void on_open_url(const QString& address);

}  // namespace lumox::core
