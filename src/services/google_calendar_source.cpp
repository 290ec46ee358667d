/*
 * Keeps the one account source that the process uses and hands out shared pointers to it under a
 * mutex. A caller that already holds a pointer keeps its source alive after another is installed,
 * and its calls run outside the lock.
 */
#include "services/google_calendar_source.h"

#include <mutex>
#include <utility>

namespace lumox::services {
namespace {

class NoGoogleAccount final : public GoogleCalendarSource {
public:
    GoogleAccountStatus status() override { return {}; }
    std::optional<std::vector<CalendarInfo>> fetch_calendar_list() override { return std::nullopt; }
    GoogleEventsFetch fetch_events(const std::vector<std::string>&) override {
        return {{}, "Google Calendar is not connected"};
    }
};

std::mutex& source_mutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<GoogleCalendarSource>& installed_source() {
    static std::shared_ptr<GoogleCalendarSource> source = no_google_account();
    return source;
}

}  // namespace

std::shared_ptr<GoogleCalendarSource> no_google_account() { return std::make_shared<NoGoogleAccount>(); }

std::shared_ptr<GoogleCalendarSource> google_calendar_source() {
    std::lock_guard lock(source_mutex());
    return installed_source();
}

void install_google_calendar_source(std::shared_ptr<GoogleCalendarSource> source) {
    std::lock_guard lock(source_mutex());
    // A null pointer installs the source without an account, so callers get a valid object without
    // checking.
    installed_source() = source ? std::move(source) : no_google_account();
}

}  // namespace lumox::services
