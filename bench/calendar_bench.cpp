#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "services/calendar_sync.h"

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
