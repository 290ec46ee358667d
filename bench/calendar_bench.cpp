#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "services/ics_reader.h"

namespace {

// A calendar file of n events as a calendar service exports it: CR LF line
// ends, long descriptions folded, half of the events in the past.
std::string calendar_text(int n) {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n";
    for (int i = 0; i < n; ++i) {
        const int year = (i % 2 == 0) ? 2020 : 2999;
        const int month = 1 + i % 12, day = 1 + i % 28, hour = i % 24;
        char start[32];
        std::snprintf(start, sizeof start, "%04d%02d%02dT%02d3000Z", year, month, day, hour);
        text += "BEGIN:VEVENT\r\nUID:event-" + std::to_string(i) + "@bench\r\n";
        text += "DTSTAMP:20240101T000000Z\r\nDTSTART:" + std::string(start) + "\r\n";
        text += "SUMMARY:Weekly sync with the platform team\\, room " + std::to_string(i % 40) + "\r\n";
        text += "DESCRIPTION:Agenda: status of every open item\\, blockers\\, and a short\r\n";
        text += "  look at the next milestone. Bring your notes and the numbers from las\r\n";
        text += " t week.\r\nEND:VEVENT\r\n";
    }
    return text + "END:VCALENDAR\r\n";
}

// One refresh's reading: the content check, the events and the sort/cap.
void BM_ReadCalendarFile(benchmark::State& state) {
    const std::string text = calendar_text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(lumox::services::is_icalendar_text(text));
        auto events = lumox::services::parse_ics_events(text, 20250301120000);
        lumox::services::sort_and_cap_events(events);
        benchmark::DoNotOptimize(events);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadCalendarFile)->Arg(100)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The calendar fixtures of the tests, each read as a refresh reads it: the
// long counted series (120 daily series from 1990 and a half-hour rule to
// 2031) must cost what the card's window holds, not what lies behind it.
// Found below LUMOX_SOURCE_DIR, else below the current folder (the checkout).
void BM_ReadFixtureFile(benchmark::State& state, const char* name) {
    const char* source = std::getenv("LUMOX_SOURCE_DIR");
    const std::string path = std::string(source && *source ? source : ".") + "/tests/fixtures/ics/" + name;
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        std::fclose(f);
    }
    if (text.empty()) state.SkipWithError("fixture not found");
    std::size_t kept = 0;
    for (auto _ : state) {
        auto events = lumox::services::parse_ics_events(text, 20261201000000);
        lumox::services::sort_and_cap_events(events);
        kept = events.size();
        benchmark::DoNotOptimize(events);
    }
    state.counters["file_bytes"] = static_cast<double>(text.size());
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK_CAPTURE(BM_ReadFixtureFile, long_counted_series, "long_counted_series.ics")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadFixtureFile, tzid_windows, "tzid_windows.ics")->Unit(benchmark::kMillisecond);

// A file whose one SUMMARY is n bytes of escaped commas (backslash, comma):
// the reading must stay linear in the size of the file.
void BM_SummaryOfEscapes(benchmark::State& state) {
    std::string summary;
    for (std::int64_t i = 0; i < state.range(0) / 2; ++i) summary += "\\,";
    const std::string text = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:29990101T000000Z\r\nSUMMARY:" + summary +
                             "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    for (auto _ : state) benchmark::DoNotOptimize(lumox::services::parse_ics_events(text, 20250301120000));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SummaryOfEscapes)->RangeMultiplier(8)->Range(16 << 10, 8 << 20)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

namespace {

// n recurring events as calendar programs write them: weekly on three days
// in a named zone since 2020, without end, each with one excluded instance.
std::string recurring_calendar_text(int n) {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (int i = 0; i < n; ++i) {
        char start[32];
        std::snprintf(start, sizeof start, "2020%02d%02dT%02d0000", 1 + i % 12, 1 + i % 28, 8 + i % 10);
        text += "BEGIN:VEVENT\r\nUID:weekly-" + std::to_string(i) + "@bench\r\n";
        text += "DTSTART;TZID=Europe/Berlin:" + std::string(start) + "\r\n";
        text += "RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR\r\nEXDATE;TZID=Europe/Berlin:" + std::string(start) + "\r\n";
        text += "SUMMARY;LANGUAGE=en-US:Sync " + std::to_string(i) + "\r\nEND:VEVENT\r\n";
    }
    return text + "END:VCALENDAR\r\n";
}

void BM_ReadRecurringCalendarFile(benchmark::State& state) {
    const std::string text = recurring_calendar_text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto events = lumox::services::parse_ics_events(text, 20261201120000);
        lumox::services::sort_and_cap_events(events);
        benchmark::DoNotOptimize(events);
    }
    state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadRecurringCalendarFile)->Arg(100)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Files near the download cap (8 MiB) that ask for endless work: every event
// a rule that never finds a day, a rule every second, or one event with
// 10^5 extra dates. The reading stays within its expansion budgets.
std::string hostile_calendar_text(int kind) {
    std::string text = "BEGIN:VCALENDAR\r\n";
    const std::size_t cap = 8u * 1024u * 1024u - 64;
    if (kind == 2) {
        text += "BEGIN:VEVENT\r\nUID:dates\r\nSUMMARY:Dates\r\nDTSTART:20261202T000000Z\r\n";
        for (int i = 0; i < 100000; ++i) text += "RDATE:" + std::to_string(20270101 + i % 28) + "T000000Z\r\n";
        return text + "END:VEVENT\r\nEND:VCALENDAR\r\n";
    }
    const char* rule = kind == 0 ? "RRULE:FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30\r\n" : "RRULE:FREQ=SECONDLY\r\n";
    for (int i = 0; text.size() < cap - 200; ++i) {
        text += "BEGIN:VEVENT\r\nUID:h" + std::to_string(i) + "\r\nSUMMARY:H\r\nDTSTART:20200101T000000Z\r\n";
        text += rule;
        text += "END:VEVENT\r\n";
    }
    return text + "END:VCALENDAR\r\n";
}

void BM_ReadHostileCalendarFile(benchmark::State& state) {
    const std::string text = hostile_calendar_text(static_cast<int>(state.range(0)));
    std::size_t kept = 0;
    for (auto _ : state) {
        auto events = lumox::services::parse_ics_events(text, 20261201120000);
        kept = events.size();
        benchmark::DoNotOptimize(events);
    }
    state.counters["file_bytes"] = static_cast<double>(text.size());
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_ReadHostileCalendarFile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
