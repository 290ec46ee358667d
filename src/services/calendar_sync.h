#pragma once
// One calendar refresh. With a Google account connected the events come from
// the account's selected calendars; without one they come from an iCalendar
// (.ics) file downloaded from the address in the settings. Either way the run
// produces a CalendarResult and keeps the three calendar caches of the
// application context up to date:
//   - events:    the events of the last successful run of either source; a
//                failed run, or one that finds no source, leaves them as
//                they are and returns them.
//   - status:    the status text of the last run.
//   - calendars: the connected account's calendar list, fetched once per
//                connection; the .ics path never touches it.
// A run never fails as a whole: every failure becomes the result's status.
// Each cache lock is held only to copy a cache out or to replace it; no lock
// is held during a network request.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/app_context.h"
#include "services/calendar_download.h"
#include "services/calendar_result.h"
#include "services/google_calendar_source.h"
#include "services/ics_reader.h"
#include "services/services_state.h"
#include "settings/settings.h"
#include "util/civil_time.h"

namespace lumox::services {

inline constexpr const char* kCalendarReady = "Ready";
inline constexpr const char* kIcsRefreshFailed = "ICS refresh failed: ";
inline constexpr const char* kGoogleRefreshFailed = "Google refresh failed: ";

// Whether the settings give a calendar file address at all (blanks are none).
bool ics_address_set(const settings::MediaSettings& media);

// What a run talks to; each empty member takes the real one.
struct CalendarSyncDeps {
    std::shared_ptr<GoogleCalendarSource> google;              // the installed source
    std::function<IcsDownload(const std::string&)> download;  // download_ics with its limits
    std::function<std::int64_t()> now_key;                    // current_ics_key
};

CalendarResult sync_calendar(const CalendarHandles& caches, const settings::MediaSettings& media,
                             const CalendarSyncDeps& deps = {});

// Runs the sync with the current settings (load_settings) and the context's
// caches, swaps the result into the services state's calendar section and
// returns the snapshot taken with that swap.
ServicesSnapshot refresh_calendar(const AppContext& context, const CalendarSyncDeps& deps = {});

}  // namespace lumox::services
