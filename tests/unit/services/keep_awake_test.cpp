#include "services/keep_awake.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/fake/fake_keep_awake.h"

namespace lumox::services {
namespace {

using namespace std::chrono_literals;
using platform::FakeKeepAwake;

// Waits for the keep-awake threads to reach a state: they run on their own
// and are not joined. The deadline is generous so that a loaded machine
// only makes the wait longer.
template <typename Pred>
bool eventually(Pred pred) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (pred()) return true;
        std::this_thread::sleep_for(5ms);
    }
    return pred();
}

struct KeepAwakeFixture : ::testing::Test {
    std::shared_ptr<FakeKeepAwake> backend = std::make_shared<FakeKeepAwake>();
    SharedCaffeineState caffeine{backend, 20ms};
    SharedServicesState services;

    bool holding(std::vector<bool> displays) {
        return eventually([&] {
            const auto held = backend->held();
            if (held.size() != displays.size()) return false;
            for (std::size_t i = 0; i < held.size(); ++i)
                if (held[i].keep_display != displays[i]) return false;
            return true;
        });
    }
};

TEST_F(KeepAwakeFixture, ToggleTwiceWithTheSameChoiceTurnsItOff) {
    EXPECT_TRUE(set_caffeine(caffeine, services, false).caffeine_active);
    EXPECT_TRUE(holding({false}));
    EXPECT_FALSE(set_caffeine(caffeine, services, false).caffeine_active);
    EXPECT_TRUE(holding({}));
    std::lock_guard lock(caffeine.mutex);
    EXPECT_FALSE(caffeine.state.active);
    EXPECT_FALSE(caffeine.state.keep_display);
    EXPECT_EQ(caffeine.state.stop_flag, nullptr);
}

TEST_F(KeepAwakeFixture, OtherDisplayChoiceRestartsWithTheDisplayRequest) {
    set_caffeine(caffeine, services, false);
    ASSERT_TRUE(holding({false}));
    const ServicesSnapshot s = set_caffeine(caffeine, services, true);
    EXPECT_TRUE(s.caffeine_active);
    EXPECT_TRUE(holding({true}));  // the old request is released, the new one held
    std::lock_guard lock(caffeine.mutex);
    EXPECT_TRUE(caffeine.state.keep_display);
}

TEST_F(KeepAwakeFixture, RapidOnOffOnLeavesOneRequest) {
    set_caffeine(caffeine, services, true);
    set_caffeine(caffeine, services, true);
    set_caffeine(caffeine, services, true);
    set_caffeine(caffeine, services, false);
    EXPECT_TRUE(holding({false}));
    EXPECT_TRUE(snapshot_services(services).caffeine_active);
}

TEST_F(KeepAwakeFixture, StopWhileOffKeepsBothFlagsFalse) {
    stop_caffeine(caffeine);
    EXPECT_TRUE(backend->requests().empty());
    std::lock_guard lock(caffeine.mutex);
    EXPECT_FALSE(caffeine.state.active);
    EXPECT_FALSE(caffeine.state.keep_display);
}

TEST_F(KeepAwakeFixture, StartReportsTheStoredFlags) {
    EXPECT_EQ(start_caffeine(caffeine, true), std::make_pair(true, true));
    EXPECT_EQ(start_caffeine(caffeine, false), std::make_pair(true, false));
    EXPECT_TRUE(holding({false}));
    turn_off_caffeine(caffeine, services);
    EXPECT_TRUE(holding({}));
    EXPECT_FALSE(snapshot_services(services).caffeine_active);
}

TEST_F(KeepAwakeFixture, AnIncompleteRequestIsAskedAgainAtEachRenewal) {
    backend->grant = false;  // e.g. no screen saver on the bus yet
    start_caffeine(caffeine, true);
    EXPECT_TRUE(eventually([&] { return backend->requests().size() >= 3; }));
    backend->grant = true;
    // Requests made before the grant was seen are still incomplete; wait for
    // the first complete one to be held.
    ASSERT_TRUE(eventually([&] {
        const auto held = backend->held();
        return held.size() == 1 && held[0].granted;
    }));
    const std::size_t settled = backend->requests().size();
    const std::size_t checks = backend->checks();
    // Five more renewals, counted rather than slept for: the complete
    // request is kept, not re-made.
    ASSERT_TRUE(eventually([&] { return backend->checks() >= checks + 5; }));
    EXPECT_EQ(backend->requests().size(), settled);
    EXPECT_EQ(backend->held().size(), 1u);
    stop_caffeine(caffeine);
    EXPECT_TRUE(holding({}));
}

// The record as the program owns it: shared, and mirrored into the services
// state, so that a refused thread can turn it off.
struct KeepAwakeOwned : ::testing::Test {
    std::shared_ptr<FakeKeepAwake> backend = std::make_shared<FakeKeepAwake>();
    std::shared_ptr<SharedServicesState> services = std::make_shared<SharedServicesState>();
    std::shared_ptr<SharedCaffeineState> caffeine = std::make_shared<SharedCaffeineState>(backend, 20ms, services);

    bool shown_on() { return snapshot_services(*services).caffeine_active; }
    bool record_on() {
        std::lock_guard lock(caffeine->mutex);
        return caffeine->state.active || caffeine->state.keep_display || caffeine->state.stop_flag;
    }
};

// Nothing could be held (no logind, no screen saver, or both refuse): it
// does not stay on, it says why once, and a later toggle tries again.
TEST_F(KeepAwakeOwned, NothingHeldTurnsItselfOffAndSaysWhy) {
    backend->refuse = true;
    ::testing::internal::CaptureStderr();
    for (bool keep_display : {false, true}) {
        set_caffeine(*caffeine, *services, keep_display);
        EXPECT_TRUE(eventually([&] { return backend->requests().size() == (keep_display ? 2u : 1u) && !shown_on(); }))
            << "the toggle falls back to off";
        EXPECT_FALSE(record_on());
    }
    EXPECT_TRUE(eventually([&] { return backend->held().empty(); }));
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string line = std::string("[KEEP-AWAKE] Keep-awake could not be turned on: ") + FakeKeepAwake::kAllRefused + "\n";
    EXPECT_EQ(err, line + line);
    EXPECT_EQ(backend->requests().size(), 2u) << "a refused request is not asked again on its own";

    backend->refuse = false;
    EXPECT_TRUE(set_caffeine(*caffeine, *services, false).caffeine_active);
    EXPECT_TRUE(eventually([&] { return backend->held().size() == 1; }));
    EXPECT_TRUE(shown_on());
    stop_caffeine(*caffeine);
}

// A timed keep-awake and a display change that are refused end off too.
TEST_F(KeepAwakeOwned, ARefusedRestartTurnsItOff) {
    set_caffeine(*caffeine, *services, false);
    ASSERT_TRUE(eventually([&] { return backend->held().size() == 1; }));
    backend->refuse = true;
    ::testing::internal::CaptureStderr();
    (void)start_caffeine(*caffeine, true);  // the display choice changed while on
    EXPECT_TRUE(eventually([&] { return !shown_on() && !record_on() && backend->held().empty(); }));
    ::testing::internal::GetCapturedStderr();
}

// A part refused while the other is held: on, and said once, not at every
// renewal.
TEST_F(KeepAwakeOwned, APartlyHeldRequestStaysOnAndIsSaidOnce) {
    backend->grant = false;
    ::testing::internal::CaptureStderr();
    set_caffeine(*caffeine, *services, true);
    ASSERT_TRUE(eventually([&] { return backend->requests().size() >= 4; }));
    EXPECT_TRUE(shown_on());
    EXPECT_TRUE(record_on());
    stop_caffeine(*caffeine);
    EXPECT_TRUE(eventually([&] { return backend->held().empty(); }));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              std::string("[KEEP-AWAKE] Keep-awake holds only part of its request: ") + FakeKeepAwake::kPartRefused + "\n");
}

}  // namespace
}  // namespace lumox::services
