#pragma once
// The time zone a calendar file's time is written in, and the conversions
// between its wall times and instants.
//
// Wall times are "naive seconds": the seconds since 1970-01-01 00:00 of the
// wall time's fields read as if they were UTC (unix_from_utc of the fields),
// so that wall arithmetic and comparison are plain integer arithmetic.
//
// A TZID is resolved, in this order, to
//   1. a zone of the system's time-zone database (its IANA name, also after a
//      publisher's path prefix such as "/mozilla.org/20050126_1/Europe/Paris"),
//   2. the IANA zone of a Windows zone name ("Pacific Standard Time"),
//   3. the file's own VTIMEZONE definition of that name,
// and a name that is none of these leaves the time floating: it is read as a
// wall time of the local zone, as is a time with no TZID and no trailing Z.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QTimeZone>

struct _icaltimezone;

namespace lumox::services {

class IcsZone {
public:
    enum class Kind { floating, utc, system, file };

    static IcsZone floating() { return IcsZone(Kind::floating); }
    static IcsZone utc() { return IcsZone(Kind::utc); }
    static IcsZone of_system(QTimeZone zone);
    static IcsZone of_file(_icaltimezone* zone);

    Kind kind() const { return kind_; }
    // The instant of a wall time of this zone; a floating time is a local
    // one. Of a wall time that occurs twice (the clocks go back), the first.
    std::int64_t instant_of(std::int64_t wall) const;
    // The wall time of this zone at an instant.
    std::int64_t wall_of(std::int64_t instant) const;

private:
    explicit IcsZone(Kind kind) : kind_(kind) {}
    // One instant of the wall time, whichever the zone's library picks.
    std::int64_t any_instant_of(std::int64_t wall) const;
    Kind kind_;
    QTimeZone system_;
    _icaltimezone* file_ = nullptr;
};

// The zones of one file: the VTIMEZONE definitions it carries and the zones
// its TZIDs named so far. Both are capped, so a file naming thousands of
// zones costs at most that many look-ups.
class IcsZones {
public:
    IcsZones();
    ~IcsZones();
    IcsZones(const IcsZones&) = delete;
    IcsZones& operator=(const IcsZones&) = delete;

    // Takes a parsed VTIMEZONE component (an icalcomponent*) and keeps it
    // when it names a zone and its rules are of the yearly kind real zones
    // use; the component is freed either way.
    void add_definition(void* vtimezone);
    // The zone a TZID value names (see above).
    IcsZone resolve(std::string_view tzid);

    static constexpr std::size_t kMaxDefinitions = 64;
    static constexpr std::size_t kMaxNames = 256;

private:
    std::map<std::string, _icaltimezone*, std::less<>> definitions_;
    std::map<std::string, IcsZone, std::less<>> resolved_;
};

// The system zone of an IANA name, when the name is one (a plain name of
// letters, digits and "/_+-", never a path out of the zone folder).
std::optional<QTimeZone> system_zone_of(std::string_view name);

}  // namespace lumox::services
