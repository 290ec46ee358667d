/*
 * Swaps finished sections into the shared record and tells the listener when the calendar differs.
 */
#include "services/services_state.h"

namespace lumox::services {

ServicesState default_services_state() { return ServicesState{}; }

ServicesSnapshot snapshot_services(const SharedServicesState& shared) { return shared.snapshot(); }

ServicesSnapshot write_media(SharedServicesState& shared, MediaInfo media) {
    return shared.write([&](ServicesState& s) { s.media = std::move(media); });
}

ServicesSnapshot write_calendar(SharedServicesState& shared, CalendarResult calendar) {
    bool changed = false;
    ServicesSnapshot written = shared.write([&](ServicesState& s) {
        // Compared before the move, which empties the new value.
        changed = !(s.calendar == calendar);
        s.calendar = std::move(calendar);
    });
    // Called after write() has returned: calendar_changed() takes the same non-recursive mutex and
    // would deadlock inside the swap.
    if (changed) shared.calendar_changed();
    return written;
}

}  // namespace lumox::services
