/*
 * Bundles the caller's states and the settings into one context. State pointers are shared, not
 * cloned, but the calendar states are made anew on each call, so two contexts assembled separately
 * would not see each other's calendar events.
 */
#include "services/app_context.h"

namespace lumox::services {

AppContext assemble_app_context(settings::LumoxSettings settings, const AppStates& s) {
    AppContext c;
    c.settings = std::move(settings);
    c.event_bus = s.event_bus;
    c.media = {s.event_bus, s.media};
    c.capture = {s.event_bus, s.capture};
    c.stats = {s.event_bus, s.stats};
    c.timer = {s.event_bus, s.timer};
    c.shelf = {s.event_bus, s.shelf};
    c.calendar = {s.event_bus, std::make_shared<Guarded<std::vector<CalendarEvent>>>(),
                  std::make_shared<Guarded<std::string>>(kCalendarNotRefreshed),
                  std::make_shared<Guarded<std::vector<CalendarInfo>>>()};
    c.keep_awake = {s.event_bus, s.keep_awake};
    c.services = s.services;
    return c;
}

}  // namespace lumox::services
