// Cost of the island's timer bodies: one pill animation step with its writes
// to the island, a settled tick, the hit-area computation of the hover tick,
// and a placement tick against a fake window system.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QQuickWindow>

#include "core/island_timers.h"
#include "core/pill_animation.h"
#include "native/island_hit_area.h"
#include "platform/fake/fake_island_window.h"
#include "ui/vedudo_window.h"
#include "util/process_values.h"

using namespace lumox;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "island_bench";
    static char* argv[] = {name, nullptr};
    // The platform plugin is chosen while QApplication is constructed, so this has to run before
    // the static below it. QApplication also keeps references to argc and argv, which is why they
    // are static and live as long as it does.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication a(argc, argv);
    return a;
}

void BM_PillAnimationStep(benchmark::State& state) {
    ui::VedudoWindow island;
    core::SteadyClock::time_point now{std::chrono::seconds(1)};
    // The animation reads its time from this lambda, which returns the local variable, so the loop
    // decides how far each step moves and the speed of the machine has no influence.
    core::PillAnimation anim({184, 36, 9}, [&] { return now; });
    core::retarget_pill(island, anim, true);
    for (auto _ : state) {
        now += std::chrono::milliseconds(1);
        // A finished animation is sent off again, with true when its phase is 0 and false
        // otherwise, so the following tick has movement to work on instead of measuring a pill at
        // rest.
        if (!anim.running()) core::retarget_pill(island, anim, anim.phase == 0);
        core::pill_animation_tick(&island, anim);
    }
}
BENCHMARK(BM_PillAnimationStep);

void BM_PillAnimationSettledTick(benchmark::State& state) {
    ui::VedudoWindow island;
    core::PillAnimation anim({184, 36, 9});
    // No retarget_pill call comes before the loop, so the tick meets an animation that was never
    // started.
    for (auto _ : state) core::pill_animation_tick(&island, anim);
}
BENCHMARK(BM_PillAnimationSettledTick);

void BM_HitAreas(benchmark::State& state) {
    const native::HitInput pill{744, 184, 36, -1, false, 1.0};
    const native::HitInput split{1116, 1080, 366, -1, true, 1.5};
    for (auto _ : state) {
        // Both inputs are computed in one iteration, so the reported time is the sum of two calls.
        benchmark::DoNotOptimize(native::island_hit_areas(pill));
        benchmark::DoNotOptimize(native::island_hit_areas(split));
    }
}
BENCHMARK(BM_HitAreas);

void BM_PlacementTick(benchmark::State& state) {
    app();
    platform::FakeIslandWindow fake;
    QQuickWindow window;
    window.resize(744, 244);
    window.show();
    ui::VedudoWindow island;
    island.attach_window(&window);
    process::hover_open_delay = 120;
    process::hover_close_delay = 500;
    core::PlacementState placement;
    // The first tick runs on a fresh PlacementState and is kept out of the timing. The loop then
    // repeats it with the same state, window and fake.
    core::vedudo_placement_tick(&island, placement, fake);
    for (auto _ : state) core::vedudo_placement_tick(&island, placement, fake);
}
BENCHMARK(BM_PlacementTick);

}  // namespace
