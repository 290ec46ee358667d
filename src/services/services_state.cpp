#include "services/services_state.h"

namespace lumox::services {

ServicesState default_services_state() { return ServicesState{}; }

ServicesSnapshot snapshot_services(const SharedServicesState& shared) { return shared.snapshot(); }

ServicesSnapshot write_media(SharedServicesState& shared, MediaInfo media) {
    return shared.write([&](ServicesState& s) { s.media = std::move(media); });
}

ServicesSnapshot write_calendar(SharedServicesState& shared, CalendarResult calendar) {
    return shared.write([&](ServicesState& s) { s.calendar = std::move(calendar); });
}

}  // namespace lumox::services
