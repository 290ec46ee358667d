/*
 * Feeds hand-set counters and memory and GPU figures through a fake source and checks the
 * percentages that come out. The sampler takes its CPU base when it is made, so the source is
 * filled first; each poll then measures from the reading before it. A poll returns a snapshot and
 * also stores it in the shared services state.
 */
#include "services/system_stats.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/fake/fake_system_stats.h"

namespace lumox::services {
namespace {

using platform::CpuTimes;
using platform::FakeSystemStats;
using platform::MemoryFigures;

TEST(StatsSampler, CpuLoadCoversTheIntervalSinceThePreviousRefresh) {
    auto source = std::make_shared<FakeSystemStats>();
    source->cpu = CpuTimes{1000, 2000};
    auto stats = std::make_shared<SharedStatsSampler>(source);
    SharedServicesState services;

    // Table of successive counter readings and the load each poll reports.
    const struct { CpuTimes times; float cpu; } steps[] = {
        {{1000, 2000}, 0},     // no interval since the sampler was made
        {{1075, 2100}, 25},    // 25 idle of 100
        {{1075, 2200}, 100},
        {{1075, 2200}, 100},   // no tick passed: the last interval's load stands
        {{1175, 2300}, 0},
        {{10, 20}, 0},         // counters restarted: a new base, no made-up load
        {{20, 60}, 75},
    };
    // The rows depend on each other, so their order matters. From {10, 20} to {20, 60}, 10 of 40
    // ticks were idle, which gives a load of 75.
    for (const auto& step : steps) {
        source->update([&](FakeSystemStats& f) { f.cpu = step.times; });
        EXPECT_FLOAT_EQ(poll_system_stats(*stats, services).cpu_percent, step.cpu)
            << step.times.idle << "/" << step.times.total;
    }
}

// Memory is given as total and available: 16000 and 4000 leave 12000 in use, so 75 percent. A
// missing GPU figure stays missing, but one that is not a number becomes 0.
TEST(StatsSampler, MemoryAndGpuFigures) {
    const struct {
        std::optional<MemoryFigures> mem;
        std::optional<float> gpu;
        float ram;
        std::optional<float> gpu_out;
    } cases[] = {
        {MemoryFigures{16000, 4000}, 37.5f, 75, 37.5f},
        {MemoryFigures{0, 0}, std::nullopt, 0, std::nullopt},       // no total: 0
        {MemoryFigures{1000, 5000}, 250.0f, 0, 100.0f},            // out of range: clamped
        {std::nullopt, std::nanf(""), 0, 0.0f},
    };
    for (const auto& c : cases) {
        auto source = std::make_shared<FakeSystemStats>();
        source->mem = c.mem;
        source->gpu = c.gpu;
        SharedStatsSampler stats(source);
        SharedServicesState services;
        const ServicesSnapshot s = poll_system_stats(stats, services);
        EXPECT_FLOAT_EQ(s.ram_percent, c.ram);
        EXPECT_EQ(s.gpu_percent, c.gpu_out);
        EXPECT_EQ(snapshot_services(services).ram_percent, s.ram_percent);  // stored, not just returned
    }
}

// One byte of 2^40 is in use, so rounding must not push the result below 0.
TEST(StatsSampler, LargeByteCountsStayInRange) {
    auto source = std::make_shared<FakeSystemStats>();
    source->mem = MemoryFigures{1ull << 40, (1ull << 40) - 1};
    SharedStatsSampler stats(source);
    SharedServicesState services;
    const float ram = poll_system_stats(stats, services).ram_percent;
    EXPECT_GE(ram, 0.0f);
    EXPECT_LE(ram, 100.0f);
}

TEST(UnixNow, IsAfterThisCodeWasWritten) {
    EXPECT_GT(unix_now(), 1'700'000'000u);
}

}  // namespace
}  // namespace lumox::services
