#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/calendar_card.h"
#include "ui/vedudo_window.h"
#include "util/civil_time.h"

namespace {

using namespace lumox;

std::vector<services::CalendarEvent> events(int n) {
    std::vector<services::CalendarEvent> list;
    const std::int64_t start = unix_from_utc(2026, 1, 5, 8);
    for (int i = 0; i < n; ++i)
        list.push_back({"Weekly sync " + std::to_string(i), "Jan 5, 9:00 AM", start + i * 3600LL * 5});
    return list;
}

// The calendar step of a tick in which nothing changed: the events are
// compared and nothing is built.
void BM_CalendarStepUnchanged(benchmark::State& state) {
    ui::VedudoWindow island;
    const core::DayNumber today = *core::day_of(2026, 1, 5);
    auto strip = core::make_calendar_strip(today);
    services::CalendarResult calendar;
    calendar.connected = true;
    calendar.status = "Ready";
    calendar.events = events(static_cast<int>(state.range(0)));
    core::calendar_step(island, *strip, calendar, today);
    for (auto _ : state) core::calendar_step(island, *strip, calendar, today);
}
BENCHMARK(BM_CalendarStepUnchanged)->Arg(0)->Arg(20)->Arg(250)->Arg(2000);

// A full rebuild of the 365 strip days (a new day or a picked date).
void BM_CalendarStripRebuild(benchmark::State& state) {
    ui::VedudoWindow island;
    const core::DayNumber today = *core::day_of(2026, 1, 5);
    const auto list = events(static_cast<int>(state.range(0)));
    for (auto _ : state) core::build_calendar_strip(island, 180, list, true, today, today);
}
BENCHMARK(BM_CalendarStripRebuild)->Arg(0)->Arg(250)->Arg(2000);

// The selected day's events out of a long list (a click on a strip day).
void BM_CalendarDayEventsFilter(benchmark::State& state) {
    const auto list = events(static_cast<int>(state.range(0)));
    const core::DayNumber day = *core::day_of(2026, 1, 6);
    for (auto _ : state) benchmark::DoNotOptimize(core::events_on_day(list, day));
}
BENCHMARK(BM_CalendarDayEventsFilter)->Arg(250)->Arg(2000);

}  // namespace
