/*
 * Checks how load samples become the history paths and values on the island. Samples enter a ring
 * of 20, build_history_path turns the ring into a line plus a fill closed along the bottom edge,
 * and meters_step takes a services snapshot through this and writes the results to the window.
 * MeterState keeps the samples between steps, which is why the last test can check that a gap in
 * the GPU values drops them.
 */
#include "core/meters.h"

#include <gtest/gtest.h>

#include "ui/vedudo_window.h"

namespace lumox::core {
namespace {

TEST(HistoryPath, NumbersAreShortestFloatDecimals) {
    const struct { float v; const char* text; } cases[] = {
        {0, "0"}, {100, "100"}, {95, "95"}, {100.0f / 19, "5.263158"}, {-0.0f, "0"},
        {0.00001f, "0.00001"}, {55, "55"}, {15, "15"},
    };
    for (const auto& c : cases) EXPECT_EQ(path_number(c.v), c.text) << c.v;
}

TEST(HistoryPath, FlatZerosAndEdgeValues) {
    // A new ring already counts as 20 zero samples, so the path has its full width before the
    // first push. Height runs downwards as y = 95 - 0.8 * percent: 0 gives 95, 50 gives 55 and 100
    // gives 15.
    HistoryRing ring;
    auto [line, fill] = build_history_path(ring);
    QString expected = "M 0 95";
    for (int i = 1; i < 20; ++i) expected += " L " + path_number(static_cast<float>(i) / 19.0f * 100.0f) + " 95";
    EXPECT_EQ(line, expected);
    EXPECT_TRUE(line.endsWith(" L 100 95"));
    EXPECT_EQ(fill, expected + " L 100 100 L 0 100 Z");

    ring.push(50);
    ring.push(100);  // newest two samples at the right edge
    line = build_history_path(ring).first;
    EXPECT_TRUE(line.startsWith("M 0 95 L 5.263158 95"));
    EXPECT_TRUE(line.endsWith(" L 94.73685 55 L 100 15"));
}

TEST(HistoryRing, KeepsTheLastTwentyOldestFirst) {
    HistoryRing ring;
    for (int i = 1; i <= 25; ++i) ring.push(static_cast<float>(i));
    // After 25 pushes the samples 1 to 5 are overwritten, so at(0) is 6 and at(19) is 25.
    for (std::size_t i = 0; i < HistoryRing::kSize; ++i) EXPECT_EQ(ring.at(i), static_cast<float>(i + 6));
}

TEST(MetersStep, WritesValuesPathsAndKeepAwake) {
    ui::VedudoWindow island;
    MeterState state;
    services::ServicesSnapshot s;
    s.cpu_percent = 42.5f;
    s.ram_percent = 61;
    s.gpu_percent = 12;
    s.caffeine_active = true;
    meters_step(island, state, s);
    EXPECT_DOUBLE_EQ(island.get_cpu_percent(), 42.5);
    EXPECT_DOUBLE_EQ(island.get_memory_percent(), 61);
    EXPECT_DOUBLE_EQ(island.get_gpu_percent(), 12);
    // The newest sample sits at x 100; 42.5 percent gives y = 95 - 34 = 61.
    EXPECT_TRUE(island.get_cpu_history_line_path().endsWith(" L 100 " + path_number(42.5f / 100 * -80 + 95)));
    EXPECT_TRUE(island.get_memory_history_fill_path().endsWith(" L 100 100 L 0 100 Z"));
    EXPECT_TRUE(island.get_gpu_history_line_path().endsWith(" L 100 " + path_number(12.0f / 100 * -80 + 95)));
    EXPECT_TRUE(island.get_keep_awake_active());
}

TEST(MetersStep, NoMeasuredGpuShowsNoValueAndNoHistory) {
    ui::VedudoWindow island;
    MeterState state;
    services::ServicesSnapshot s;
    s.gpu_percent = 80;
    meters_step(island, state, s);
    s.gpu_percent.reset();
    meters_step(island, state, s);
    EXPECT_LT(island.get_gpu_percent(), 0);  // the card shows "N/A"
    EXPECT_EQ(island.get_gpu_history_line_path(), "");
    EXPECT_EQ(island.get_gpu_history_fill_path(), "");
    // When a value comes back, the old samples are not shown again.
    s.gpu_percent = 30;
    meters_step(island, state, s);
    // One sample of 30 behind 19 zeros: equality fails if the earlier 80 survived the gap.
    HistoryRing fresh;
    fresh.push(30);
    EXPECT_EQ(island.get_gpu_history_line_path(), build_history_path(fresh).first);
}

}  // namespace
}  // namespace lumox::core
