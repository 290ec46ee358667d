/*
 * Finds settings by text in a fixed table and hands web addresses to the platform's opener. A
 * query goes from the window through the filter, which copies matching entries, and comes back to
 * the window as a list of maps. The address path is separate: it shares no state with the search
 * and checks the address before anything is opened.
 */
#include "core/settings_search.h"

#include <QUrl>
#include <QVariantMap>

#include "platform/platform.h"
#include "ui/settings_window.h"
#include "util/log.h"

namespace lumox::core {

// The count stands here and in the header, and both must change when an entry is added or removed.
// Too many entries do not compile, but too few do: the array then ends in entries whose four
// pointers are null. Results keep this order, so an entry's place in the table is also its place
// in the list.
const std::array<SettingsSearchEntry, 43> kSettingsSearchIndex{{
    {"APPEARANCE", "Auto hide/show", "Toggle notch auto-hiding when idle", "appearance"},
    {"APPEARANCE", "Idle Pill Personality", "Configure date, time, clock and custom name", "appearance"},
    {"APPEARANCE", "Corner Smoothing", "Adjust notch border radius and corner curvature", "appearance"},
    {"APPEARANCE", "Notch Style / Mode", "Toggle Transparent vs. Solid opacity modes", "appearance"},
    {"APPEARANCE", "Notch Opacity", "Adjust transparency percentage slider", "appearance"},
    {"LAYOUT & DESIGN", "Idle Width", "Set rest-state pill width", "layout"},
    {"LAYOUT & DESIGN", "Idle Height", "Set rest-state pill height", "layout"},
    {"TAB VISIBILITY", "Home Tab Visibility", "Show or hide the main home dashboard", "tabs"},
    {"TAB VISIBILITY", "Media Tab Visibility", "Show or hide the media controls panel", "tabs"},
    {"TAB VISIBILITY", "Calendar Tab Visibility", "Show or hide the live calendar display", "tabs"},
    {"TAB VISIBILITY", "Clock Tab Visibility", "Show or hide the clock and stopwatch", "tabs"},
    {"TAB VISIBILITY", "File Shelf Visibility", "Show or hide the drag and drop shelf", "tabs"},
    {"TAB VISIBILITY", "Stats Panel Visibility", "Show or hide system CPU/RAM monitoring", "tabs"},
    {"TAB VISIBILITY", "Caffeine Toggle Visibility", "Show or hide caffeine screen stay-awake control", "tabs"},
    {"TAB VISIBILITY", "Settings Cog Visibility", "Show or hide settings access point", "tabs"},
    {"TAB VISIBILITY", "Battery Status Visibility", "Show or hide battery percentage metrics", "tabs"},
    {"SOUNDS", "System Sounds", "Enable/disable global Lumox audio feedback", "sounds"},
    {"SOUNDS", "Screen Unlock", "Welcoming sound on PC unlock", "sounds"},
    {"SOUNDS", "Battery Low", "Play sound when battery drops below threshold", "sounds"},
    {"SOUNDS", "Charger Connected", "Play audio feedback on plug insertion", "sounds"},
    {"SOUNDS", "Charger Disconnected", "Play audio feedback on charger removal", "sounds"},
    {"SOUNDS", "Caps Lock Sounds", "Acoustic feedback on Caps Lock state shifts", "sounds"},
    {"LIVE CALENDAR", "Calendar url", "Specify third-party ICS integration path", "calendar"},
    {"LIVE CALENDAR", "Calendar Geometry", "Adjust calendar width and height metrics", "calendar"},
    {"SHELF & SHARE", "File Drop Shelf", "Toggle the quick storage shelf", "shelf"},
    {"SHELF & SHARE", "Auto Expand Shelf", "Automatically expand on drag insertion", "shelf"},
    {"SHELF & SHARE", "Open after drop", "Reveal files folder when sharing completes", "shelf"},
    {"SHELF & SHARE", "Keep Max Files", "Limit number of items preserved in shelf cache", "shelf"},
    {"SHELF & SHARE", "Default Provider", "Select between LocalSend and KDE Connect", "shelf"},
    {"KEYBOARD SHORTCUTS", "Shortcut bindings", "Set triggers for screenshot, notch display, tab jumps, and media", "shortcuts"},
    {"INTELLIGENCE & ALERTS", "Low Battery Alert", "Monitor battery levels and trigger alerts", "intelligence"},
    {"INTELLIGENCE & ALERTS", "Always On Charging", "Keep notch visible while charging", "intelligence"},
    {"INTELLIGENCE & ALERTS", "Always On Charging Mode", "Select between bolt, percentage, and battery outlines", "intelligence"},
    {"INTELLIGENCE & ALERTS", "Lock screen unlock alert", "Animated open-padlock overlay warning on login", "intelligence"},
    {"INTELLIGENCE & ALERTS", "Caps Lock monitor", "Visual notification overlay on keys change", "intelligence"},
    {"INTELLIGENCE & ALERTS", "Caffeine toggle monitor", "Visual alert notification on caffeine toggling", "intelligence"},
    {"INTELLIGENCE & ALERTS", "Camera active monitor", "Webcam surveillance privacy dot dynamic overlay", "intelligence"},
    {"ADVANCED", "Keep apps below Notch", "Reserve screen area to prevent overlap", "advanced"},
    {"ADVANCED", "Full horizontal bar", "Simulate solid top-bar bezel integration", "advanced"},
    {"ADVANCED", "Reserved Height", "Set vertical height of screen reservation", "advanced"},
    {"ABOUT", "Website", "Visit the Lumox home page", "system"},
    {"ABOUT", "Changelog", "Read about version release history", "system"},
    {"ABOUT", "Send Feedback", "Open issue tracker and send feedback", "system"},
}};

// The query is matched as one piece of text, inner and outer spaces included, not word by word.
// "battery low" finds the entry "Battery Low" but not "Low Battery Alert". An empty query is
// contained in every string and would return the whole table, so the caller has to deal with it
// first.
std::vector<SettingsSearchEntry> filter_settings_search(const QString& query) {
    const QString needle = query.toLower();
    std::vector<SettingsSearchEntry> out;
    for (const SettingsSearchEntry& e : kSettingsSearchIndex) {
        // One condition joined by "or" adds an entry at most once, however many of its fields
        // match. For "opacity" the result is two entries: "Notch Style / Mode" through its
        // description, then "Notch Opacity" through its title.
        if (QString::fromUtf8(e.title).toLower().contains(needle) ||
            QString::fromUtf8(e.description).toLower().contains(needle) ||
            QString::fromUtf8(e.section).toLower().contains(needle))
            out.push_back(e);
    }
    return out;
}

void on_search_settings(ui::SettingsWindow* window, const QString& query) {
    if (!window) return;
    QVariantList rows;
    // Without this test, emptying the search field would list the whole table, because the filter
    // matches everything for an empty query.
    if (!query.isEmpty()) {
        for (const SettingsSearchEntry& e : filter_settings_search(query)) {
            // The map keys repeat the field names of the entry; whoever reads the rows has to look
            // them up by exactly these strings. The page id travels along although it is not
            // searched.
            rows.push_back(QVariantMap{{QStringLiteral("section"), QString::fromUtf8(e.section)},
                                       {QStringLiteral("title"), QString::fromUtf8(e.title)},
                                       {QStringLiteral("description"), QString::fromUtf8(e.description)},
                                       {QStringLiteral("page"), QString::fromUtf8(e.page)}});
        }
    }
    // Set even when there are no rows, so that the results of an earlier query disappear.
    window->set_search_results(rows);
}

void on_open_url(const QString& address) {
    log_line("[ABOUT] Opening URL: " + address.toStdString());
    // Strict parsing makes a malformed address invalid instead of letting Qt repair it, so the
    // test below sees the address as it was given.
    const QUrl url(address, QUrl::StrictMode);
    // The host is tested as well because an address can parse and carry the https scheme without
    // naming a host. An address with no scheme at all fails on the second condition.
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || url.host().isEmpty()) {
        log_line("[ABOUT] Not an https address, not opened: " + address.toStdString());
        return;
    }
    // The opener gets the parsed address in its percent-encoded form, not the original text, so
    // spaces and non-ASCII characters arrive encoded. A platform without an opener does nothing,
    // and a failed opening is not reported here.
    if (auto opener = platform::current().opener) (void)opener->open_url(url.toString(QUrl::FullyEncoded).toStdString());
}

}  // namespace lumox::core
