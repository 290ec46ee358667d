#include "services/ics_zone.h"

#include <libical/ical.h>

#include <sys/stat.h>

#include <QDateTime>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "util/civil_time.h"

namespace lumox::services {
namespace {

std::int64_t naive_of(int year, int month, int day, int hour, int minute, int second) {
    return unix_from_utc(year, month, day, hour, minute, second);
}

std::int64_t naive_of(const CivilTime& t) { return naive_of(t.year, t.month, t.day, t.hour, t.minute, t.second); }

bool zone_name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '_' ||
           c == '+' || c == '-';
}

// Whether the system's zone database has a zone file of that name (also
// the links, "US/Eastern", "Asia/Calcutta", that Qt's list of zones leaves
// out). The name has been checked to stay inside the folder.
bool zone_database_has(std::string_view name) {
    std::vector<std::string> folders;
    if (const char* dir = std::getenv("TZDIR"); dir && *dir) folders.emplace_back(dir);
    for (const char* dir : {"/usr/share/zoneinfo", "/usr/lib/zoneinfo", "/usr/share/lib/zoneinfo"}) folders.emplace_back(dir);
    for (const std::string& folder : folders) {
        struct stat st {};
        const std::string path = folder + "/" + std::string(name);
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return true;
    }
    return false;
}

// A VTIMEZONE whose observances follow yearly rules within one month, as
// the zones of the world do, with a bounded number of observances and
// dates: what libical expands from it stays small whatever the file says.
bool plain_zone_definition(icalcomponent* vtimezone) {
    constexpr int kMaxObservances = 16;
    constexpr int kMaxDates = 64;
    int observances = 0, dates = 0;
    for (icalcomponent* part = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT); part;
         part = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        if (++observances > kMaxObservances) return false;
        for (icalproperty* p = icalcomponent_get_first_property(part, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(part, ICAL_RDATE_PROPERTY))
            if (++dates > kMaxDates) return false;
        for (icalproperty* p = icalcomponent_get_first_property(part, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(part, ICAL_RRULE_PROPERTY)) {
            const icalrecurrencetype rule = icalproperty_get_rrule(p);
            if (rule.freq != ICAL_YEARLY_RECURRENCE) return false;
            if (rule.by_month[0] == ICAL_RECURRENCE_ARRAY_MAX || rule.by_month[1] != ICAL_RECURRENCE_ARRAY_MAX)
                return false;
        }
    }
    return observances > 0;
}

}  // namespace

IcsZone IcsZone::of_system(QTimeZone zone) {
    IcsZone z(Kind::system);
    z.system_ = std::move(zone);
    return z;
}

IcsZone IcsZone::of_file(_icaltimezone* zone) {
    IcsZone z(Kind::file);
    z.file_ = zone;
    return z;
}

std::int64_t IcsZone::instant_of(std::int64_t wall) const {
    const std::int64_t instant = any_instant_of(wall);
    if (kind_ == Kind::utc) return instant;
    // A wall time that comes twice as the clocks go back is its first
    // instant: an earlier one with the same wall time wins (offset changes
    // are whole or half hours, at most two).
    const std::int64_t offset = wall - instant;
    const std::int64_t earlier = instant - 7200;
    if (wall_of(earlier) - earlier == offset) return instant;  // no change of offset just before
    for (const std::int64_t back : {7200, 3600, 1800})
        if (wall_of(instant - back) == wall) return instant - back;
    return instant;
}

std::int64_t IcsZone::any_instant_of(std::int64_t wall) const {
    const CivilTime t = civil_from_unix(wall);
    switch (kind_) {
    case Kind::utc:
        return wall;
    case Kind::system:
        return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second), system_)
            .toSecsSinceEpoch();
    case Kind::file: {
        icaltimetype it = icaltime_null_time();
        it.year = t.year, it.month = t.month, it.day = t.day;
        it.hour = t.hour, it.minute = t.minute, it.second = t.second;
        it.zone = file_;
        return static_cast<std::int64_t>(icaltime_as_timet_with_zone(it, file_));
    }
    case Kind::floating:
        break;
    }
    std::tm tm{};
    tm.tm_year = t.year - 1900, tm.tm_mon = t.month - 1, tm.tm_mday = t.day;
    tm.tm_hour = t.hour, tm.tm_min = t.minute, tm.tm_sec = t.second;
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

std::int64_t IcsZone::wall_of(std::int64_t instant) const {
    switch (kind_) {
    case Kind::utc:
        return instant;
    case Kind::system:
        return instant + system_.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, Qt::UTC));
    case Kind::file: {
        const icaltimetype it = icaltime_from_timet_with_zone(static_cast<time_t>(instant), 0, file_);
        return naive_of(it.year, it.month, it.day, it.hour, it.minute, it.second);
    }
    case Kind::floating:
        break;
    }
    return naive_of(local_civil_time(instant));
}

std::optional<QTimeZone> system_zone_of(std::string_view name) {
    constexpr std::size_t kMaxNameBytes = 64;
    if (name.empty() || name.size() > kMaxNameBytes || name.front() == '/' || name.back() == '/') return std::nullopt;
    if (name.find("//") != std::string_view::npos || name.find("..") != std::string_view::npos) return std::nullopt;
    for (char c : name)
        if (!zone_name_char(c)) return std::nullopt;
    const QByteArray id(name.data(), static_cast<qsizetype>(name.size()));
    // Qt takes any word as a zone of offset 0 (read as a POSIX rule without
    // one): only a zone that the database holds under this very name counts.
    if (!QTimeZone::isTimeZoneIdAvailable(id) && !zone_database_has(name)) return std::nullopt;
    QTimeZone zone(id);
    if (!zone.isValid() || zone.id() != id) return std::nullopt;
    return zone;
}

IcsZones::IcsZones() = default;

IcsZones::~IcsZones() {
    for (auto& [name, zone] : definitions_) icaltimezone_free(zone, 1);
}

void IcsZones::add_definition(void* component) {
    auto* vtimezone = static_cast<icalcomponent*>(component);
    icalproperty* tzid = icalcomponent_get_first_property(vtimezone, ICAL_TZID_PROPERTY);
    const char* name = tzid ? icalproperty_get_tzid(tzid) : nullptr;
    if (!name || !*name || definitions_.size() >= kMaxDefinitions || definitions_.count(std::string_view(name)) ||
        !plain_zone_definition(vtimezone)) {
        icalcomponent_free(vtimezone);
        return;
    }
    std::string key(name);
    icaltimezone* zone = icaltimezone_new();
    if (!zone || !icaltimezone_set_component(zone, vtimezone)) {  // the zone owns the component once set
        if (zone) icaltimezone_free(zone, 1);
        icalcomponent_free(vtimezone);
        return;
    }
    definitions_.emplace(std::move(key), zone);
}

IcsZone IcsZones::resolve(std::string_view tzid) {
    if (const auto known = resolved_.find(tzid); known != resolved_.end()) return known->second;
    if (resolved_.size() >= kMaxNames) return IcsZone::floating();

    std::optional<IcsZone> zone;
    // An IANA name, possibly after a publisher's prefix ("/mozilla.org/.../Europe/Paris").
    for (std::size_t from = 0; !zone && from < tzid.size();) {
        if (auto system = system_zone_of(tzid.substr(from))) zone = IcsZone::of_system(std::move(*system));
        const std::size_t slash = tzid.find('/', from);
        if (slash == std::string_view::npos) break;
        from = slash + 1;
    }
    if (!zone) {
        const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(QByteArray(tzid.data(), static_cast<qsizetype>(tzid.size())));
        if (!iana.isEmpty())
            if (auto system = system_zone_of(std::string_view(iana.constData(), static_cast<std::size_t>(iana.size()))))
                zone = IcsZone::of_system(std::move(*system));
    }
    if (!zone)
        if (const auto defined = definitions_.find(tzid); defined != definitions_.end())
            zone = IcsZone::of_file(defined->second);
    const IcsZone found = zone.value_or(IcsZone::floating());
    resolved_.emplace(std::string(tzid), found);
    return found;
}

}  // namespace lumox::services
