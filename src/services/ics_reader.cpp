// Reading a calendar file with libical. The text is split into its
// top-level components by its logical lines (one linear pass), and libical
// parses one component at a time, so memory follows the largest component,
// not the file. Two passes: the first keeps the file's VTIMEZONE definitions
// and the instances that RECURRENCE-ID components replace; the second reads
// every event and expands its recurrences.
#include <libical/ical.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <numeric>
#include <set>
#include <utility>

#include "services/ics_lines.h"
#include "services/ics_reader.h"
#include "services/ics_zone.h"
#include "util/text.h"
#include "util/utf8.h"

namespace lumox::services {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::size_t kPruneAt = 4 * kMaxCalendarEvents;
constexpr std::size_t kMaxLineBytes = 4 * kMaxOutsideTextBytes;

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// libical keeps process-wide state (its error number, its zone expansion):
// one file is read at a time.
std::mutex& libical_mutex() {
    static std::mutex m;
    return m;
}

void prepare_libical() {
    static std::once_flag once;
    std::call_once(once, [] { icalerror_set_errors_are_fatal(0); });
}

enum class ComponentKind { event, zone };

// Calls fn(kind, text, replaces_instance) for each VEVENT and VTIMEZONE of
// the text that is not inside another component (a VCALENDAR around them
// does not count): its logical lines joined by CR LF, and whether one of its
// own lines is a RECURRENCE-ID. Other components are skipped whole; a
// component without its END line is never handed out.
template <class Fn>
void for_each_calendar_component(std::string_view text, Fn&& fn) {
    std::string chunk;
    std::vector<std::string> open;  // the names of the components the line is in, outermost first
    constexpr std::size_t kMaxNesting = 8;
    bool collect = false, replaces = false;
    ComponentKind kind = ComponentKind::event;
    for_each_logical_line(text, [&](std::string_view line) {
        const bool begin = ascii_istarts_with(line, "BEGIN:"), end = ascii_istarts_with(line, "END:");
        const std::string_view name = line.substr(begin ? 6 : end ? 4 : 0);
        if (open.empty()) {
            if (!begin || ascii_iequal(name, "VCALENDAR")) return true;
            collect = ascii_iequal(name, "VEVENT") || ascii_iequal(name, "VTIMEZONE");
            kind = ascii_iequal(name, "VEVENT") ? ComponentKind::event : ComponentKind::zone;
            replaces = false;
            chunk.clear();
        } else if (open.size() == 1 && ascii_istarts_with(line, "RECURRENCE-ID")) {
            replaces = true;
        }
        if (begin) {
            if (open.size() == kMaxNesting) {  // nothing real nests this deep: drop the component
                open.clear();
                return true;
            }
            open.emplace_back(name);
        } else if (end) {
            // An END that closes another component than the open one breaks
            // the component: it is dropped whole.
            if (!ascii_iequal(name, open.back())) {
                open.clear();
                return true;
            }
            open.pop_back();
        }
        // libical reads a long line in time that grows with its square; no
        // value the card shows needs more than this of its line.
        if (collect) chunk.append(line.substr(0, kMaxLineBytes)).append("\r\n");
        if (open.empty() && collect) fn(kind, std::string_view(chunk), replaces);
        return true;
    });
}

Component parse_component(std::string_view chunk) {
    const std::string text(chunk);  // libical reads a C string
    return Component(icalparser_parse_string(text.c_str()));
}

icalproperty* last_property(icalcomponent* c, icalproperty_kind kind) {
    icalproperty* last = nullptr;
    for (icalproperty* p = icalcomponent_get_first_property(c, kind); p; p = icalcomponent_get_next_property(c, kind))
        last = p;
    return last;
}

// ---------------------------------------------------------------------------
// Times

// A time as the file writes it: its wall fields as naive seconds (see
// services/ics_zone.h), whether it is a date, whether it is UTC, its TZID.
struct WrittenTime {
    std::int64_t wall = 0;
    bool date = false;
    bool utc = false;
    std::string tzid;
};

std::optional<WrittenTime> written_time(const icaltimetype& t, icalproperty* prop) {
    if (icaltime_is_null_time(t)) return std::nullopt;
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > days_in_month(t.year, t.month))
        return std::nullopt;
    WrittenTime w;
    w.date = t.is_date != 0;
    if (!w.date && (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 60))
        return std::nullopt;
    w.wall = w.date ? unix_from_utc(t.year, t.month, t.day)
                    : unix_from_utc(t.year, t.month, t.day, t.hour, t.minute, std::min(t.second, 59));
    w.utc = !w.date && icaltime_is_utc(t);
    if (prop)
        if (icalparameter* p = icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER))
            if (const char* id = icalparameter_get_tzid(p)) w.tzid = id;
    return w;
}

icaltimetype ical_wall(std::int64_t wall, bool date) {
    const CivilTime c = civil_from_unix(wall);
    icaltimetype t = icaltime_null_time();
    t.year = c.year, t.month = c.month, t.day = c.day;
    if (date) {
        t.is_date = 1;
    } else {
        t.hour = c.hour, t.minute = c.minute, t.second = c.second;
    }
    return t;
}

std::int64_t wall_of_ical(const icaltimetype& t) {
    return unix_from_utc(t.year, t.month, t.day, t.is_date ? 0 : t.hour, t.is_date ? 0 : t.minute,
                         t.is_date ? 0 : std::min(t.second, 59));
}

// The zone a written time is read in.
IcsZone zone_of(const WrittenTime& w, IcsZones& zones) {
    if (w.date) return IcsZone::floating();
    if (w.utc) return IcsZone::utc();
    if (!w.tzid.empty()) return zones.resolve(w.tzid);
    return IcsZone::floating();
}

// One point in time of an event: an instant (Unix seconds) or, for a floating
// time or a date, a local wall time (naive seconds).
struct Moment {
    std::int64_t value = 0;
    bool instant = false;
    bool date = false;

    auto operator<=>(const Moment&) const = default;
};

Moment moment_at(std::int64_t wall, const IcsZone& zone, bool date) {
    if (date) return {wall, false, true};
    if (zone.kind() == IcsZone::Kind::floating) return {wall, false, false};
    return {zone.instant_of(wall), true, false};
}

Moment moment_of(const WrittenTime& w, IcsZones& zones) { return moment_at(w.wall, zone_of(w, zones), w.date); }

// The local wall time of a moment (naive seconds).
std::int64_t local_wall(const Moment& m) {
    return m.instant ? IcsZone::floating().wall_of(m.value) : m.value;
}

// Seconds of a moment on one scale, for differences between two moments.
std::int64_t comparable(const Moment& m) { return m.instant ? m.value : IcsZone::floating().instant_of(m.value); }

std::int64_t key_of_wall(std::int64_t wall) { return ics_key_of(civil_from_unix(wall)); }

std::int64_t midnight_of(std::int64_t wall) { return wall - ((wall % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay; }

// The wall time (naive seconds) of a start key.
std::int64_t naive_of_key(std::int64_t key) {
    return unix_from_utc(static_cast<int>(key / 10000000000), static_cast<int>(key / 100000000 % 100),
                         static_cast<int>(key / 1000000 % 100), static_cast<int>(key / 10000 % 100),
                         static_cast<int>(key / 100 % 100), static_cast<int>(key % 100));
}

std::string label_of_wall(std::int64_t wall, bool date) {
    const CivilTime c = civil_from_unix(wall);
    char text[32];
    if (date)
        std::snprintf(text, sizeof text, "%04d%02d%02d", c.year, c.month, c.day);
    else
        std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute,
                      c.second);
    return ics_start_label(text);
}

// A text value as one line: line breaks (escaped "\n" in the file) become
// blanks; cut to the size of any text from outside.
std::string one_line_text(const char* raw) {
    std::string out;
    if (!raw) return out;
    for (const char* p = raw; *p && out.size() <= kMaxOutsideTextBytes; ++p) {
        if (*p == '\r') continue;
        out.push_back(*p == '\n' ? ' ' : *p);
    }
    return capped_outside_text(out);
}

bool cancelled(icalcomponent* event) {
    icalproperty* status = icalcomponent_get_first_property(event, ICAL_STATUS_PROPERTY);
    return status && icalproperty_get_status(status) == ICAL_STATUS_CANCELLED;
}

std::string uid_of(icalcomponent* event) {
    icalproperty* uid = icalcomponent_get_first_property(event, ICAL_UID_PROPERTY);
    const char* text = uid ? icalproperty_get_uid(uid) : nullptr;
    return text ? capped_outside_text(text) : std::string();
}

// ---------------------------------------------------------------------------
// The events of one file

// Keeps, in their order, the events that the earliest `keep` by start (ties
// in list order) would keep: what sort_and_cap_events keeps later is the same.
void keep_earliest_in_order(std::vector<CalendarEvent>& events, std::size_t keep) {
    if (events.size() <= keep) return;
    std::vector<std::size_t> order(events.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return events[a].start < events[b].start; });
    order.resize(keep);
    std::sort(order.begin(), order.end());
    std::vector<CalendarEvent> kept;
    kept.reserve(keep);
    for (std::size_t i : order) kept.push_back(std::move(events[i]));
    events = std::move(kept);
}

struct RuleCost {
    std::int64_t step_seconds = kSecondsPerDay;  // one step of the rule's frequency, at its shortest
    std::int64_t per_step = 1;                   // candidates a step makes
};

int by_count(const short* values, int size) {
    int n = 0;
    while (n < size && values[n] != ICAL_RECURRENCE_ARRAY_MAX) ++n;
    return n;
}

RuleCost cost_of(const icalrecurrencetype& rule) {
    RuleCost cost;
    std::int64_t unit = 1, days = 1;
    switch (rule.freq) {
    case ICAL_SECONDLY_RECURRENCE: unit = 1; break;
    case ICAL_MINUTELY_RECURRENCE: unit = 60; break;
    case ICAL_HOURLY_RECURRENCE: unit = 3600; break;
    case ICAL_DAILY_RECURRENCE: unit = kSecondsPerDay; break;
    case ICAL_WEEKLY_RECURRENCE:
        unit = 7 * kSecondsPerDay, days = std::max(1, by_count(rule.by_day, ICAL_BY_DAY_SIZE));
        break;
    case ICAL_MONTHLY_RECURRENCE: unit = 28 * kSecondsPerDay, days = 31; break;
    default: unit = 365 * kSecondsPerDay, days = 366; break;
    }
    cost.step_seconds = unit * std::max<std::int64_t>(1, rule.interval);
    std::int64_t per = days;
    if (rule.freq > ICAL_SECONDLY_RECURRENCE) per *= std::max(1, by_count(rule.by_second, ICAL_BY_SECOND_SIZE));
    if (rule.freq > ICAL_MINUTELY_RECURRENCE) per *= std::max(1, by_count(rule.by_minute, ICAL_BY_MINUTE_SIZE));
    if (rule.freq > ICAL_HOURLY_RECURRENCE) per *= std::max(1, by_count(rule.by_hour, ICAL_BY_HOUR_SIZE));
    cost.per_step = per;
    return cost;
}

// A rule whose every step is one occurrence: a frequency of whole units up
// to weeks, no BY parts. Its n-th occurrence lies n steps after DTSTART.
bool plain_steps(const icalrecurrencetype& rule) {
    if (rule.freq == ICAL_NO_RECURRENCE || rule.freq > ICAL_WEEKLY_RECURRENCE) return false;
    return by_count(rule.by_second, ICAL_BY_SECOND_SIZE) == 0 && by_count(rule.by_minute, ICAL_BY_MINUTE_SIZE) == 0 &&
           by_count(rule.by_hour, ICAL_BY_HOUR_SIZE) == 0 && by_count(rule.by_day, ICAL_BY_DAY_SIZE) == 0 &&
           by_count(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE) == 0 &&
           by_count(rule.by_year_day, ICAL_BY_YEARDAY_SIZE) == 0 &&
           by_count(rule.by_week_no, ICAL_BY_WEEKNO_SIZE) == 0 && by_count(rule.by_month, ICAL_BY_MONTH_SIZE) == 0 &&
           by_count(rule.by_set_pos, ICAL_BY_SETPOS_SIZE) == 0;
}

std::int64_t floor_to(std::int64_t value, std::int64_t unit) {
    return unit <= 0 ? value : value - ((value % unit) + unit) % unit;
}

class IcsReader {
public:
    IcsReader(std::int64_t now_key, std::int64_t end_key) : now_key_(now_key), end_key_(end_key) {}

    void read(std::string_view text) {
        // First pass: zones and replaced instances.
        std::vector<std::pair<std::string, WrittenTime>> replaced;
        for_each_calendar_component(text, [&](ComponentKind kind, std::string_view chunk, bool replaces) {
            if (kind == ComponentKind::event && !replaces) return;
            Component c = parse_component(chunk);
            if (!c) return;
            if (kind == ComponentKind::zone) {
                if (icalcomponent_isa(c.get()) == ICAL_VTIMEZONE_COMPONENT) zones_.add_definition(c.release());
                return;
            }
            icalproperty* rid = icalcomponent_get_first_property(c.get(), ICAL_RECURRENCEID_PROPERTY);
            if (!rid) return;
            if (auto when = written_time(icalproperty_get_recurrenceid(rid), rid))
                replaced.emplace_back(uid_of(c.get()), std::move(*when));
        });
        for (auto& [uid, when] : replaced) replaced_.emplace(std::move(uid), moment_of(when, zones_));

        // Second pass: the events.
        for_each_calendar_component(text, [&](ComponentKind kind, std::string_view chunk, bool) {
            if (kind != ComponentKind::event) return;
            Component c = parse_component(chunk);
            if (c && icalcomponent_isa(c.get()) == ICAL_VEVENT_COMPONENT) read_event(c.get());
            prune();
        });
    }

    std::vector<CalendarEvent> take() { return std::move(events_); }
    std::vector<std::string> take_cut_short() { return std::move(cut_short_); }
    std::size_t cut_short_count() const { return cut_short_count_; }

private:
    struct Event {
        std::string summary;
        WrittenTime start;
        IcsZone zone = IcsZone::floating();
        std::int64_t duration = 0;  // seconds, of the moment's own scale
        std::set<Moment> excluded;
        std::set<std::int64_t> excluded_dates;  // local wall dates (naive midnight) of date-only EXDATEs
        std::set<Moment> emitted;
        std::size_t kept = 0;
    };

    void read_event(icalcomponent* c) {
        if (cancelled(c)) return;
        Event e;
        icalproperty* summary = last_property(c, ICAL_SUMMARY_PROPERTY);
        e.summary = one_line_text(summary ? icalproperty_get_summary(summary) : nullptr);
        if (e.summary.empty()) return;
        icalproperty* dtstart = last_property(c, ICAL_DTSTART_PROPERTY);
        if (!dtstart) return;
        const auto start = written_time(icalproperty_get_dtstart(dtstart), dtstart);
        if (!start) return;
        e.start = *start;
        e.zone = zone_of(e.start, zones_);
        const Moment first = moment_at(e.start.wall, e.zone, e.start.date);
        e.duration = duration_of(c, first);

        icalproperty* rid = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY);
        if (rid) {  // one replaced instance: only its own time
            (void)add_occurrence(e, first);
            return;
        }
        const std::string uid = uid_of(c);
        for (auto [it, end] = replaced_.equal_range(uid); it != end; ++it) e.excluded.insert(it->second);
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
            if (const auto when = written_time(icalproperty_get_exdate(p), p)) {
                e.excluded.insert(moment_of(*when, zones_));
                if (when->date) e.excluded_dates.insert(when->wall);
            }
        }

        (void)add_occurrence(e, first);
        if (icalproperty* rrule = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY))
            expand_rule(e, icalproperty_get_rrule(rrule));
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
            const icaltimetype t = icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time;
            if (const auto when = written_time(t, p)) (void)add_occurrence(e, moment_of(*when, zones_));
        }
    }

    // DTEND minus DTSTART, else DURATION; a date without either lasts its day.
    std::int64_t duration_of(icalcomponent* c, const Moment& first) {
        if (icalproperty* dtend = last_property(c, ICAL_DTEND_PROPERTY)) {
            if (const auto end = written_time(icalproperty_get_dtend(dtend), dtend)) {
                const Moment last = moment_of(*end, zones_);
                const bool same_scale = first.instant == last.instant;
                const std::int64_t d = same_scale ? last.value - first.value : comparable(last) - comparable(first);
                return std::max<std::int64_t>(0, d);
            }
        }
        if (icalproperty* duration = last_property(c, ICAL_DURATION_PROPERTY))
            return std::max(0, icaldurationtype_as_int(icalproperty_get_duration(duration)));
        return first.date ? kSecondsPerDay : 0;
    }

    // Adds one occurrence when it is not excluded, not a repeat, still to
    // come or under way, and could still be among the earliest kept. Answers
    // false once no later occurrence of the event can be kept.
    bool add_occurrence(Event& e, const Moment& m) {
        if (e.kept >= kMaxCalendarEvents) return false;
        if (e.excluded.count(m)) return true;
        const std::int64_t wall = local_wall(m);
        if (!e.excluded_dates.empty() && e.excluded_dates.count(midnight_of(wall))) return true;
        const std::int64_t key = key_of_wall(wall);
        if (key >= keep_below_) return false;
        const bool current = key >= now_key_ ||
                             (e.duration > 0 && key_of_wall(local_wall({m.value + e.duration, m.instant, m.date})) > now_key_);
        if (!current || !e.emitted.insert(m).second) return true;
        ++e.kept;
        // The day of its last second, where that is a later day (an end is
        // not part of the event: one ending at midnight ends the day before).
        std::int64_t last_day = 0;
        if (e.duration > 0) {
            const std::int64_t end = midnight_of(local_wall({m.value + e.duration, m.instant, m.date}) - 1);
            if (end > midnight_of(wall)) last_day = key_of_wall(end);
        }
        events_.push_back({e.summary, label_of_wall(wall, m.date), key, false, last_day});
        return true;
    }

    // The wall time, in the zone of an event's start, of a local key.
    std::int64_t wall_in(const Event& e, std::int64_t key) const {
        const std::int64_t local = naive_of_key(key);
        if (e.start.date) return local;
        return e.zone.wall_of(IcsZone::floating().instant_of(local));
    }

    // The rule's occurrences from the first that can still be under way now
    // up to the end of the window (or the last start that can still be kept),
    // walked in the zone of DTSTART.
    void expand_rule(Event& e, icalrecurrencetype rule) {
        if (rule.freq == ICAL_NO_RECURRENCE) return;
        if (budget_ <= 0) {
            cut_short(e);
            return;
        }
        const bool date = e.start.date;
        const RuleCost cost = cost_of(rule);
        // A count of plain steps ends at a time known beforehand: read so,
        // the walk can start near now however far back the series began.
        if (rule.count > 0 && plain_steps(rule)) {
            const std::int64_t last = e.start.wall + static_cast<std::int64_t>(rule.count - 1) * cost.step_seconds;
            rule.count = 0;
            rule.until = ical_wall(last, date);
            rule.until.zone = nullptr;
        }
        std::int64_t until_wall = wall_in(e, std::min(end_key_, keep_below_));
        if (!icaltime_is_null_time(rule.until)) {
            std::int64_t until = wall_of_ical(rule.until);
            if (rule.until.is_date) until += kSecondsPerDay - 1;
            else if (icaltime_is_utc(rule.until)) until = e.zone.wall_of(until);
            until_wall = std::min(until_wall, until);
        }
        std::int64_t from_wall = e.start.wall;
        const bool counted = rule.count > 0;
        if (!counted) from_wall = std::max(from_wall, wall_in(e, now_key_) - e.duration);
        if (until_wall < from_wall) return;

        const std::int64_t allowed = std::min(budget_, kIcsExpansionPerEvent);
        const std::int64_t steps_allowed = allowed / cost.per_step - 1;
        if (steps_allowed < 1) return;
        const std::int64_t steps_planned = (until_wall - from_wall) / cost.step_seconds + 1;
        if (steps_planned > steps_allowed) {
            until_wall = from_wall + steps_allowed * cost.step_seconds;
            cut_short(e);
        }

        // Without a count the walk starts near now. libical's own way there
        // walks a rule of hours, minutes or seconds through up to a day of
        // its steps; such a rule starts instead from DTSTART moved on by whole
        // steps, which keeps every field below the step (what its BY parts
        // expand) as it was.
        const bool skip = !counted && from_wall > e.start.wall;
        const bool sub_daily = rule.freq < ICAL_DAILY_RECURRENCE;
        const std::int64_t walk_start =
            skip && sub_daily ? e.start.wall + (from_wall - e.start.wall) / cost.step_seconds * cost.step_seconds
                              : e.start.wall;
        rule.until = ical_wall(until_wall, date);
        std::unique_ptr<icalrecur_iterator, decltype(&icalrecur_iterator_free)> it(
            icalrecur_iterator_new(rule, ical_wall(walk_start, date)), &icalrecur_iterator_free);
        if (!it) return;
        if (skip && !sub_daily && !icalrecur_iterator_set_start(it.get(), ical_wall(from_wall, date))) return;

        // libical's expansion of an hours, minutes or seconds rule with an
        // INTERVAL and BY parts of its own unit or above (FREQ=HOURLY;
        // INTERVAL=5;BYHOUR=9,10) also gives the times between the steps:
        // only those on the interval's grid from DTSTART are the rule's.
        const std::int64_t unit = sub_daily ? cost.step_seconds / std::max<std::int64_t>(1, rule.interval) : 0;
        const bool check_grid = sub_daily && rule.interval > 1;
        auto on_grid = [&](std::int64_t wall) {
            const std::int64_t from_start = floor_to(wall, unit) - floor_to(e.start.wall, unit);
            return from_start % cost.step_seconds == 0;
        };
        std::int64_t reached = until_wall;
        for (icaltimetype t = icalrecur_iterator_next(it.get()); !icaltime_is_null_time(t);
             t = icalrecur_iterator_next(it.get())) {
            const std::int64_t wall = wall_of_ical(t);
            if (wall > until_wall) break;
            if (check_grid && !on_grid(wall)) continue;
            if (wall != e.start.wall && !add_occurrence(e, moment_at(wall, e.zone, date))) {
                reached = wall;
                break;
            }
        }
        const std::int64_t walked = std::max<std::int64_t>(0, reached - from_wall) / cost.step_seconds + 1;
        budget_ -= std::min(steps_allowed, walked) * cost.per_step;
    }

    void cut_short(const Event& e) {
        if (cut_short_.size() < kMaxCutShortNames &&
            std::find(cut_short_.begin(), cut_short_.end(), e.summary) == cut_short_.end())
            cut_short_.push_back(e.summary);
        ++cut_short_count_;
    }

    // Keeps the list short: of a long list only what the final cap can keep,
    // and from then on only starts before the last of those.
    void prune() {
        if (events_.size() <= kPruneAt) return;
        keep_earliest_in_order(events_, kMaxCalendarEvents);
        std::int64_t latest = 0;
        for (const CalendarEvent& kept : events_) latest = std::max(latest, kept.start);
        keep_below_ = std::min(keep_below_, latest);
    }

    std::int64_t now_key_;
    std::int64_t end_key_;
    std::int64_t keep_below_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t budget_ = kIcsExpansionPerFile;
    IcsZones zones_;
    std::multimap<std::string, Moment> replaced_;
    std::vector<CalendarEvent> events_;
    std::vector<std::string> cut_short_;
    std::size_t cut_short_count_ = 0;
};

}  // namespace

std::int64_t ics_window_end_key(std::int64_t now_key) {
    constexpr int kPickerFirstYear = 2020, kPickerYears = 16, kStripDaysAfter = 184;
    const int year = static_cast<int>(now_key / 10000000000);
    int last = kPickerFirstYear + kPickerYears - 1;
    if (year > last) last = year;
    if (year < kPickerFirstYear) last = year + kPickerYears - 1;
    const std::int64_t end = unix_from_utc(last, 12, 31) + kStripDaysAfter * kSecondsPerDay;
    return ics_key_of(civil_from_unix(end)) + 235959;
}

std::vector<CalendarEvent> parse_ics_events(std::string_view text, std::int64_t now_key,
                                            std::vector<std::string>* cut_short, std::size_t* cut_short_count) {
    std::lock_guard lock(libical_mutex());
    prepare_libical();
    IcsReader reader(now_key, ics_window_end_key(now_key));
    reader.read(text);
    if (cut_short) *cut_short = reader.take_cut_short();
    if (cut_short_count) *cut_short_count = reader.cut_short_count();
    return reader.take();
}

}  // namespace lumox::services
